// What a spin's field holds as a number.
#pragma once
#include <string>

// The number in the field; a field that holds none (or one too large for an int) gives minValue.
int SpinFieldValue(const std::string& text, int minValue);
