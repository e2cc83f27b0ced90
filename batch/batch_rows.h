#pragma once
// The rows of a command-line batch, as the hand-over gives them (name and text trimmed), kept
// compactly so that a list of millions of rows or one enormous line fits in memory: each row is
// its file name in UTF-8 (the bytes its path will hold), then its text in UTF-8 (the bytes the
// symbol holds), each after its length, in blocks of a mebibyte, with the place of every
// sixteenth row: about 2.5 bytes a row beyond its text and name. A text longer than any
// symbol holds is kept cut to that length, which still fits no symbol and gives the same picture,
// with its whole length for the message.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// One row as stored, in UTF-8 (a lone surrogate of the list is U+FFFD here, as in the symbol and
// the path); both views last as long as the rows.
struct TStoredRow {
  std::string_view FileName;
  std::string_view Text;
  std::size_t TextBytes;  // UTF-8 bytes of the whole text, a cut-off part included
  // The caption under its code (UTF-8), when the rows keep captions; its lines, when it has more
  // than one, are separated by NUL characters, which no value of a list holds.
  std::string_view Caption = {};
};

class TBatchRows {
 public:
  // Characters of a text kept at most: one more than the largest symbol holds at any level.
  static constexpr std::size_t kMaxKeptText = 2954;

  TBatchRows() = default;
  TBatchRows(const TBatchRows&) = delete;
  TBatchRows& operator=(const TBatchRows&) = delete;

  // Makes every row keep a caption, at a byte a row more; only before the first row is added.
  void KeepCaptions() { FCaptions = true; }
  bool KeepsCaptions() const { return FCaptions; }

  // Adds a row as a list file gives it; name and text are trimmed here. textLength is the
  // length of the text as read when the reader had to cut it, else text.size(); what was cut off
  // counts a byte a character. caption (kept as it is) is kept only when the rows keep captions.
  void Add(std::u16string_view fileName, std::u16string_view text, std::size_t textLength,
           std::u16string_view caption = {});

  std::size_t Size() const { return FSize; }
  TStoredRow Row(std::size_t index) const;

 private:
  // The place of a row: its block in the top bits, its offset in the block in the low bits.
  using TPlace = std::uint64_t;
  static constexpr std::size_t kRowsPerMark = 16;

  // Room for bytes in the last block, or in a new one; rows never straddle two blocks.
  char* Room(std::size_t bytes);
  TPlace Next(TPlace place) const;

  struct TBlock {
    std::unique_ptr<char[]> Bytes;
    std::size_t Used = 0;
    std::size_t Size = 0;
  };
  std::vector<TBlock> FBlocks;
  std::size_t FSize = 0;
  std::vector<TPlace> FMarks;                                  // the place of rows 0, 16, 32, ...
  std::vector<std::pair<std::size_t, std::size_t>> FCutTexts;  // row, length as read; by row
  std::string FName, FText, FCaption;  // conversion buffers kept from row to row
  bool FCaptions = false;
};

}  // namespace batch
