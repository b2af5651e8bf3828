// headless.h - controls of the headless backend, for tests, tools and capture.
//
//   HeadlessSetFrameRate(50);          // virtual time = updates / 50 seconds
//   ... run code against Console, Timer ...
//   const auto& picture = HeadlessLastPicture();   // what the last Update showed
#pragma once

#include <cstdint>
#include <vector>

void HeadlessSetFrameRate(double fps);
uint64_t HeadlessUpdateCount();
void HeadlessSetDisplayBits(int32_t bits);
const std::vector<uint32_t>& HeadlessLastPicture();
