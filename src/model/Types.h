// User blocks: outlines defined in percent of the block rectangle, and the program's list of them.
#pragma once
#include "Geometry.h"
#include "PixelImage.h"
#include "Stream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCanvas;

class TUserBlock {
public:
  static constexpr int MaxNameLength = 255;
  static constexpr int MaxPoints = 255;

  std::string Name;
  int32_t Id1 = 0;
  int32_t Id2 = 0;
  uint8_t Count = 0;
  std::array<TPoint, 256> Points{};  // 1..Count; element 0 unused
  TRect EditRect{};
  std::array<uint16_t, 17> ToolImage{};  // 1..16; word i is column i - 1, bit 15 the top row

  // A 16 by 16 picture: black (0x000000) where a bit is set, else white (0xFFFFFF).
  TPixelImage GetToolImage() const;
  // Any pixel that is not pure white counts as set.
  void SetToolImage(const TPixelImage& bitmap);
  std::string GetKey() const;
  // False, and nothing added, when the outline already holds MaxPoints points.
  bool AddPoint(TPoint p);
  void SetEditRect(const TRect& r);

  // The outline into rect with the canvas's pen; nothing is filled.
  void Draw(TCanvas& canvas, const TRect& rect) const;
  bool IsPointIn(const TRect& rect, TPoint p) const;
  void BorderOfPoint(const TRect& rect, TPoint p, bool& found, TPoint& snap) const;
  TRect GetEditRect(const TRect& rect) const;
  // The outline points mapped into rect: element 0 repeats the last point, 1..Count follow.
  std::vector<TPoint> MappedPoints(const TRect& rect) const;
  // Maps one percent point into rect.
  static TPoint MapPoint(const TRect& rect, TPoint percent);

  void SaveToStream(TStream& stream) const;
  // 0 read, 1 name without terminator, 255 bad tag or read error.
  int LoadFromStream(TStream& stream);
};

std::string UserBlockKey(int32_t id1, int32_t id2);

class TUserBlockList {
public:
  // Kinds 15 + i are one byte.
  static constexpr int MaxBlocks = 241;
  static constexpr int64_t MaxRecordSize = 58 + TUserBlock::MaxNameLength + 2 * TUserBlock::MaxPoints;
  // The longest list the program writes; reading goes no further.
  static constexpr int64_t MaxListSize = MaxBlocks * MaxRecordSize;

  TUserBlockList() = default;
  ~TUserBlockList();
  TUserBlockList(const TUserBlockList&) = delete;
  TUserBlockList& operator=(const TUserBlockList&) = delete;

  void Clear();
  int LoadFromFile(const std::string& fileName);
  int LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  // Index of the new entry, or -1 when the key is taken (the list then does not take the block).
  int Add(std::unique_ptr<TUserBlock> block);
  TUserBlock* GetBlock(int index) const;
  int GetCount() const { return static_cast<int>(Items.size()); }
  void Delete(int index);
  int IndexOfKey(int32_t id1, int32_t id2) const;

private:
  struct Entry {
    std::string Key;
    std::unique_ptr<TUserBlock> Block;
  };
  std::vector<Entry> Items;
};
