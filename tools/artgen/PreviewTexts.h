// The sample texts and tile points of the review mock-ups, read from the files the
// game ships, so the mock-ups show what a player will read: the French texts of
// "strings.plist" and the points of the French tile set.
#pragma once

#include <map>
#include <string>

class PreviewTexts {
  public:
    // Reads both files; returns false with a message on stderr when one cannot be
    // read, and then answers with keys and zero points for what it lacks.
    bool load(const std::string& stringsPath, const std::string& bagPath);

    // The French text of `key`; the key itself when the table lacks it, so a gap
    // shows on the mock-up instead of stopping the build.
    std::string text(const std::string& key) const;
    // Points of an upper-case letter; 0 for a blank or a letter the set lacks.
    int points(char letter) const;

  private:
    std::map<std::string, std::string> texts_;
    std::map<char, int> points_;
};
