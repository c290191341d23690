#pragma once
// File texts are bytes. For output they become UTF-8: a text that is valid UTF-8 stays as it is,
// any other is decoded as Windows-1252 (the code page such files are usually written in).

#include <string>
#include <string_view>

bool Est_Utf8_Valide(std::string_view octets);

std::string En_Utf8(std::string_view octets);
