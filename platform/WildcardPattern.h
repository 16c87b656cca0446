#pragma once
// The device's wild cards in the last component of a path: "*" stands for
// any run of characters (none included), "?" for any one character, every
// other character for itself ("[", "." and the like included) without
// regard to case; the pattern covers the whole name. On the device "*.*"
// means every name, with or without a dot.
//
// Case is compared by Unicode case folding, character by character (a
// character beyond 16 bits counts as one); text that is not whole UTF-16
// (half of a surrogate pair) matches nothing, as a pattern holding it
// matches nothing. Matching takes at most about pattern length times name
// length steps, whatever the pattern.

#include <QString>
#include <vector>

namespace platform::fs {

class WildcardPattern {
public:
    explicit WildcardPattern(const QString& pattern);
    bool Matches(const QString& name) const;

private:
    std::vector<char32_t> pattern_; // folded characters, kAnyRun and kAnyOne
    bool valid_ = true;
};

} // namespace platform::fs
