#pragma once
// A parameterised case's name made from text that reads well ("level1-1", "0.08"): a test name
// takes only letters, digits and underscores, so anything else becomes "_".
#include <cctype>
#include <string>

namespace tavo::test {

inline std::string CaseName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

}  // namespace tavo::test
