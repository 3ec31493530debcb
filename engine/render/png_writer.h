#pragma once
// Writing images as PNG files (screenshots, test output).
#include <string>

#include "engine/render/image.h"

namespace airside {

// False with a log line when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace airside
