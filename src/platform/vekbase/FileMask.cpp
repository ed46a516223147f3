/*
 * Tests a whole file name against a wildcard mask, folding only ASCII letters.
 */
#include "platform/vekbase/FileMask.h"

#include <cstddef>

namespace pm {

namespace {

char Folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
    // Greedy match with one back-track point: linear in practice, no recursion on long names.
    size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && Folded(mask[m]) == Folded(name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // On a mismatch the last '*' takes one more character: "aab" against "*ab" first fails
            // at the second 'a', then matches with '*' standing for "a".
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // Mask text left over fails the match: "a" does not match "a?".
    return m == mask.size();
}

}  // namespace pm
