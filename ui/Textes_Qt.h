#pragma once
// Texts cross between the model's byte strings and Qt's QString only here.

#include <QString>

#include <string>
#include <string_view>

// Bytes of the model (a file's text, a message) as a QString: UTF-8 when the bytes are valid UTF-8,
// else Windows-1252, the code page the files were written in.
QString Vers_QString(std::string_view octets);

// A path chosen in a dialog as the model opens it: the local 8-bit encoding of the file system.
std::string Chemin_Local(const QString& chemin);
