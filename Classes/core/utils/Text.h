#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

// Small functions for text, numbers, time and geometry that the whole game shares.
namespace utils {

// printf-style, at most 1023 characters.
std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string valueToString(int value);
std::string valueToString(unsigned value);
std::string valueToString(float value);
std::string valueToString(double value);
std::string valueToString(long long value);

// "HH:MM:SS", the hours widening past 99: 3725 gives "01:02:05".
std::string timeToStringFormat(int seconds);

// Appends the pieces between separators, empty ones and the last one included.
void split(const std::string& text, char separator, std::vector<std::string>& out);
// A braced text of two or three non-empty pieces separated by commas, such as "{1,2,3}".
bool splitWithForm(const std::string& text, std::vector<std::string>& out);
// "{r,g,b}", each piece taken modulo 256; black for anything else.
engine::Color3B colorFromString(const std::string& text);

int hash(const std::string& text);
void string_to_hex(const std::string& text, std::string& out);

int byteToInt8(const unsigned char* bytes);
int byteToShort(const unsigned char* bytes);
int byteToInt(const unsigned char* bytes);

// The point dividing the segment from a to b in the ratio k.
engine::Vec2 posOnLine(const engine::Vec2& a, const engine::Vec2& b, float k);
engine::Rect cutRectByRect(const engine::Rect& r1, const engine::Rect& r2);

// Wall time in seconds, from the game's one source of time.
double nowTime();
double nowTimeInMs();
double clockTick();

} // namespace utils

// Replaces every occurrence, going on after each replacement; an empty searched text changes
// nothing.
void replaceAllSubStr(std::string& text, const std::string& what, const std::string& with);
