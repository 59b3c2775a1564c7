// Where a lexicon file may be written. Writing goes through a temporary file and a
// rename, so a partial lexicon never shows; the same rename would turn a device
// node into a regular file, replace a symbolic link instead of its target, or put
// the lexicon over the list it is built from. Those are refused before any work.
#include "TrieBuilder.h"

#include <sys/stat.h>

std::string outputPathProblem(const std::string& list, const std::string& out) {
    struct stat target;
    if (lstat(out.c_str(), &target) != 0) return {}; // a new path
    if (S_ISLNK(target.st_mode))
        return out + " is a symbolic link; give the path of a regular file or a new one";
    if (S_ISDIR(target.st_mode)) return out + " is a directory";
    if (!S_ISREG(target.st_mode)) return out + " is not a regular file (a device, a pipe or a socket)";
    struct stat source;
    if (stat(list.c_str(), &source) == 0 && source.st_dev == target.st_dev && source.st_ino == target.st_ino)
        return out + " is the word list " + list + " itself";
    return {};
}
