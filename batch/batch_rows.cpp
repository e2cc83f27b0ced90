/*
 * Keeps many rows compactly in large byte blocks. Add trims and encodes a row, then stores its
 * lengths followed by name, text and, if FCaptions is set, caption. Every kRowsPerMark-th row gets
 * a mark, a block number and offset packed into one integer; Row starts at the nearest mark before
 * the index and steps on with Next. Texts longer than what is stored have their full length in
 * FCutTexts. FCaptions decides how many lengths a row has, so it must not change once rows are
 * stored.
 */
#include "batch/batch_rows.h"

#include <algorithm>
#include <cstring>

#include "text/trim.h"
#include "text/utf8.h"

namespace batch {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr int kOffsetBits = 40;  // a block's offsets; the block's number above them
constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;
// A 64-bit value needs ten groups of 7 bits, as nine hold only 63.
constexpr int kLongestLength = 10;  // bytes of a length written 7 bits a byte

// Writes value 7 bits a byte, low bits first, the top bit set on every byte but the last.
char* PutLength(char* at, std::size_t value) {
  // 300 becomes the bytes 0xAC 0x02: its low 7 bits 0x2C with the top bit set, then 300 >> 7 = 2.
  for (; value >= 0x80; value >>= 7) *at++ = static_cast<char>(value | 0x80);
  *at++ = static_cast<char>(value);
  return at;
}

// Stops only at a byte below 0x80, so at must point to a length that PutLength wrote.
const char* GetLength(const char* at, std::size_t& value) {
  value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return at;
  }
}

}  // namespace

// A row never spans two blocks: if it does not fit, the rest of the block stays unused, and a row
// larger than kBlockSize gets a block of its own size.
char* TBatchRows::Room(std::size_t bytes) {
  if (FBlocks.empty() || FBlocks.back().Size - FBlocks.back().Used < bytes) {
    const std::size_t size = std::max(kBlockSize, bytes);
    FBlocks.push_back({std::make_unique_for_overwrite<char[]>(size), 0, size});
  }
  TBlock& block = FBlocks.back();
  char* room = block.Bytes.get() + block.Used;
  block.Used += bytes;
  return room;
}

void TBatchRows::Add(std::u16string_view fileName, std::u16string_view text, std::size_t textLength,
                     std::u16string_view caption) {
  FName = text::EncodeUtf8(text::Trim(fileName));
  const std::u16string_view trimmed = text::Trim(text);
  FText = text::EncodeUtf8(trimmed.substr(0, kMaxKeptText));
  // textLength may exceed text.size() when the caller hands over only the beginning of a text; the
  // difference is added to the recorded length.
  const std::size_t cutOff = textLength > text.size() ? textLength - text.size() : 0;
  if (trimmed.size() > kMaxKeptText || cutOff > 0) {
    FCutTexts.emplace_back(FSize, text::Utf8Length(trimmed) + cutOff);
  }
  FCaption.clear();
  if (FCaptions) FCaption = text::EncodeUtf8(caption);
  char lengths[3 * kLongestLength];
  char* lengthsEnd = PutLength(PutLength(lengths, FName.size()), FText.size());
  if (FCaptions) lengthsEnd = PutLength(lengthsEnd, FCaption.size());
  const std::size_t lengthBytes = lengthsEnd - lengths;
  char* room = Room(lengthBytes + FName.size() + FText.size() + FCaption.size());
  // Has to follow Room, which may have opened a new block; only then is the last block the one
  // holding this row.
  if (FSize % kRowsPerMark == 0) {
    FMarks.push_back((TPlace{FBlocks.size() - 1} << kOffsetBits) |
                     static_cast<TPlace>(room - FBlocks.back().Bytes.get()));
  }
  std::memcpy(room, lengths, lengthBytes);
  std::memcpy(room + lengthBytes, FName.data(), FName.size());
  std::memcpy(room + lengthBytes + FName.size(), FText.data(), FText.size());
  std::memcpy(room + lengthBytes + FName.size() + FText.size(), FCaption.data(), FCaption.size());
  ++FSize;
}

TBatchRows::TPlace TBatchRows::Next(TPlace place) const {
  const TBlock& block = FBlocks[place >> kOffsetBits];
  std::size_t nameBytes, textBytes, captionBytes = 0;
  const char* row = block.Bytes.get() + (place & kOffsetMask);
  const char* lengthsEnd = GetLength(GetLength(row, nameBytes), textBytes);
  if (FCaptions) lengthsEnd = GetLength(lengthsEnd, captionBytes);
  const char* end = lengthsEnd + nameBytes + textBytes + captionBytes;
  const auto offset = static_cast<std::size_t>(end - block.Bytes.get());
  // Reaching Used means the block has no more rows, so the next one starts at offset 0 of the
  // following block. After the very last row that place does not exist and must not be read.
  if (offset < block.Used) return place + (end - row);
  return ((place >> kOffsetBits) + 1) << kOffsetBits;
}

// index must be below the number of rows added. The views returned point into the blocks, whose
// bytes stay put when further rows are added.
TStoredRow TBatchRows::Row(std::size_t index) const {
  TPlace place = FMarks[index / kRowsPerMark];
  for (std::size_t i = index % kRowsPerMark; i > 0; --i) place = Next(place);
  const char* row = FBlocks[place >> kOffsetBits].Bytes.get() + (place & kOffsetMask);
  std::size_t nameBytes, textBytes, captionBytes = 0;
  const char* name = GetLength(GetLength(row, nameBytes), textBytes);
  if (FCaptions) name = GetLength(name, captionBytes);
  const std::string_view text(name + nameBytes, textBytes);
  const std::string_view caption(name + nameBytes + textBytes, captionBytes);
  // Add appends in row order, so the list is sorted by index; the pair (index, 0) sorts no later
  // than an entry of that row.
  const auto cut = std::lower_bound(FCutTexts.begin(), FCutTexts.end(),
                                    std::pair<std::size_t, std::size_t>(index, 0));
  const bool wasCut = cut != FCutTexts.end() && cut->first == index;
  return {std::string_view(name, nameBytes), text, wasCut ? cut->second : text.size(), caption};
}

}  // namespace batch
