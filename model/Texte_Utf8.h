#pragma once
// Texts of the model are bytes: a file's header, a path, a message. Where they leave the model (the
// window's QString, nubrik-info's report) they become UTF-8 here: bytes that are valid UTF-8 stay as
// they are, any others are read as Windows-1252, the code page such files are usually written in.

#include <string>
#include <string_view>

// Strict UTF-8: no overlong form, no surrogate (U+D800 to U+DFFF), nothing beyond U+10FFFF, no cut
// sequence. Noncharacters and NUL are valid.
bool Est_Utf8_Valide(std::string_view octets);

// The bytes as UTF-8: themselves when valid, else each byte decoded as Windows-1252 (the five codes
// it leaves unassigned keep their C1 control code points).
std::string En_Utf8(std::string_view octets);
