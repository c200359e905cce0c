// Mouse buttons, modifier keys and key codes as the document window's logic receives them.
#pragma once
#include <cstdint>

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
};

// Virtual key codes of the keys the document window handles; 0 stands for a consumed key.
enum : uint16_t {
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_F2 = 0x71,
};
