#pragma once

#include <string>
#include <vector>

// A file's bytes, read and written whole: record files and damaged copies of assets.
using Bytes = std::vector<unsigned char>;

// The file's bytes; empty when it cannot be read.
Bytes readBytes(const std::string& path);
// Replaces the file's contents with `bytes`, creating it when missing.
void writeBytes(const std::string& path, const Bytes& bytes);
