#pragma once
#include <QString>

namespace runtime {

// The run time's Like with binary comparison (upper and lower case differ): in the pattern "?"
// stands for any one character, "*" for any run of characters, "#" for one digit 0 to 9, and
// "[list]" for one character of the list ("[!list]" for one not in it; "a-z" in a list is a
// range). A list without its closing "]" is not a pattern that anything matches.
bool like(const QString& text, const QString& pattern);

} // namespace runtime
