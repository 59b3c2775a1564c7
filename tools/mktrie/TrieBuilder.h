// Turns a word list into the content of a ".trie" lexicon file (see Trie.h): the
// header, then the nodes of a graph holding every word in its plain form and in
// every split form around '#'. Identical sibling runs are stored once, so the
// file is the smallest graph that shares whole runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole content of a .trie file as 32-bit words, the header first, for a word list
// (upper-case A-Z words of two letters or more, any order, duplicates allowed). A list that breaks those
// rules, or one too large for the 30-bit child offsets, is an assertion failure: callers that take outside
// input use the overload below.
std::vector<uint32_t> buildTrie(const std::vector<std::string>& words);

// As above; false with a one-line reason in `error` (bad word, offset out of range).
bool buildTrie(const std::vector<std::string>& words, std::vector<uint32_t>& file, std::string& error);

// Writes buildTrie(words) to `path` (little-endian); false with a one-line reason in `error`.
// The file is written beside `path`, read back and checked (verifyTrie) before it is renamed
// into place, so `path` never holds a partial or unchecked lexicon.
bool writeTrieFile(const std::string& path, const std::vector<std::string>& words, std::string& error);

// Checks a .trie content against its word list: sound structure (Trie::structureProblem and an
// exact length), the word-start bits as they are defined, every word found plain and from every split, and
// each word with one letter changed (when that is not itself a word) rejected. False with the first problem.
bool verifyTrie(const std::vector<uint32_t>& file, const std::vector<std::string>& words, std::string& error);

// Reads a word list, plain or gzip-compressed (".gz"): one word per line, A-Z only, two
// letters or more.
// False with "FILE:LINE: reason" for the first bad line, or why it could not be read or
// holds no word.
bool readWordList(const std::string& path, std::vector<std::string>& words, std::string& error);

// Why the lexicon file cannot be written to `out` for the word list `list`, empty when
// it can. The file is renamed into place, which replaces whatever `out` names; so
// `out` must be a new path or a regular file, never a symbolic link, a device, a
// directory or the word list itself.
std::string outputPathProblem(const std::string& list, const std::string& out);
