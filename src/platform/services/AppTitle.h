// The application's title: the text its windows and error reports carry.
#pragma once

inline constexpr const char* ApplicationTitle = "Квендрел";
