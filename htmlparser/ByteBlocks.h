#pragma once

// Byte searches that read a text sixteen bytes at a time. Every search of the parser and of the
// string list for one of a few bytes goes through the one way of reading a range that this
// header defines:
//
//   A search looks at the range [From, To) of a readable text that begins at Floor
//   (Floor <= From <= To) and ends at To: it never reads a byte before Floor or from To on.
//   The range is cut into blocks of sixteen bytes from From on. The last block, when it is
//   shorter (R bytes, 0 < R < 16), is read as the sixteen bytes that end at To if the readable
//   text holds them (To - Floor >= 16), its first 16 - R bytes ignored; otherwise its R bytes
//   are read one by one.
//
// Forward searches take the blocks first to last, backward searches last to first. With SSE2 a
// block is compared with a wanted byte in one instruction; without it, or with
// QUILLON_PORTABLE_BLOCKS defined, the portable form compares the same blocks byte by byte.
// Everything is inline, so that the many short searches of a page cost no call.

#include <bit>
#include <cstddef>

#if defined(__SSE2__) && !defined(QUILLON_PORTABLE_BLOCKS)
#define QUILLON_SSE2_BLOCKS 1
#include <emmintrin.h>
#endif

namespace byteblocks {

inline constexpr size_t BlockSize = 16;

// One block of a range as the rule above reads it. Mask(...) has bit I set when the byte at
// At + I is one of the bytes asked for; bits beyond the block's part of the range are clear.
class Block {
 public:
  const char* At;  // the first byte of the block's part of the range

  // The whole block at Start.
  static Block Whole(const char* Start) { return Block(Start, Load(Start), Sixteen, 0, false); }

  // The last block of a range, [Start, To), of fewer than sixteen bytes.
  static Block Last(const char* Floor, const char* Start, const char* To) {
    const auto Count = static_cast<unsigned>(To - Start);
    if (To - Floor >= static_cast<std::ptrdiff_t>(Sixteen))
      return Block(Start, Load(To - Sixteen), Count, Sixteen - Count, false);
    return Block(Start, Loaded{}, Count, 0, true);
  }

  template <typename... Chars>
  unsigned Mask(Chars... Wanted) const {
    unsigned Bits = 0;
    if (OneByOne) {
      for (unsigned I = 0; I < Count; ++I)
        if (((At[I] == Wanted) || ...)) Bits |= 1u << I;
      return Bits;
    }
#if defined(QUILLON_SSE2_BLOCKS)
    __m128i Equal = _mm_setzero_si128();
    ((Equal = _mm_or_si128(Equal, _mm_cmpeq_epi8(Bytes, _mm_set1_epi8(Wanted)))), ...);
    Bits = static_cast<unsigned>(_mm_movemask_epi8(Equal));
#else
    for (unsigned I = 0; I < Sixteen; ++I)
      if (((Bytes[I] == Wanted) || ...)) Bits |= 1u << I;
#endif
    return Bits >> Skip;
  }

 private:
  static constexpr unsigned Sixteen = static_cast<unsigned>(BlockSize);

  // The sixteen bytes read: in a register with SSE2, else where they lie.
#if defined(QUILLON_SSE2_BLOCKS)
  using Loaded = __m128i;
  static Loaded Load(const char* From) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(From));
  }
#else
  using Loaded = const char*;
  static Loaded Load(const char* From) { return From; }
#endif

  // The part at Part, of Count bytes, read as the sixteen bytes Read, of which the first Skip
  // are not the part's, or one by one.
  Block(const char* Part, Loaded Read, unsigned PartSize, unsigned SkipBytes, bool ByteByByte)
      : At(Part), Bytes(Read), Count(PartSize), Skip(SkipBytes), OneByOne(ByteByByte) {}

  Loaded Bytes;
  unsigned Count;
  unsigned Skip;
  bool OneByOne;
};

// The position of the lowest and of the highest set bit of a mask that is not zero.
inline unsigned LowestBit(unsigned Mask) { return static_cast<unsigned>(std::countr_zero(Mask)); }
inline unsigned HighestBit(unsigned Mask) {
  return static_cast<unsigned>(std::bit_width(Mask)) - 1;
}

// Calls Visit(Block) for each block of [From, To), first to last, until a call returns true;
// tells whether one did.
template <typename Visitor>
inline bool Forward(const char* Floor, const char* From, const char* To, Visitor&& Visit) {
  for (; To - From >= static_cast<std::ptrdiff_t>(BlockSize); From += BlockSize)
    if (Visit(Block::Whole(From))) return true;
  return From < To && Visit(Block::Last(Floor, From, To));
}

// The same, last block to first.
template <typename Visitor>
inline bool Backward(const char* Floor, const char* From, const char* To, Visitor&& Visit) {
  const char* Start = To - static_cast<size_t>(To - From) % BlockSize;  // of the last block
  if (Start < To && Visit(Block::Last(Floor, Start, To))) return true;
  for (; Start > From; Start -= BlockSize)
    if (Visit(Block::Whole(Start - BlockSize))) return true;
  return false;
}

// The first byte in [From, To) that is one of Wanted, or To.
template <typename... Chars>
inline const char* FindFirstOf(const char* Floor, const char* From, const char* To,
                               Chars... Wanted) {
  const char* Found = To;
  Forward(Floor, From, To, [&](const Block& B) {
    const unsigned Mask = B.Mask(Wanted...);
    if (Mask) Found = B.At + LowestBit(Mask);
    return Mask != 0;
  });
  return Found;
}

// The last byte in [From, To) that is Wanted, or To.
inline const char* FindLast(const char* Floor, const char* From, const char* To, char Wanted) {
  const char* Found = To;
  Backward(Floor, From, To, [&](const Block& B) {
    const unsigned Mask = B.Mask(Wanted);
    if (Mask) Found = B.At + HighestBit(Mask);
    return Mask != 0;
  });
  return Found;
}

// Calls Found(At) for every byte At in [From, To) that is one of Wanted, in order, until a call
// returns true; tells whether one did.
template <typename Handler, typename... Chars>
inline bool ForEachOf(const char* Floor, const char* From, const char* To, Handler&& Found,
                      Chars... Wanted) {
  return Forward(Floor, From, To, [&](const Block& B) {
    for (unsigned Mask = B.Mask(Wanted...); Mask; Mask &= Mask - 1)
      if (Found(B.At + LowestBit(Mask))) return true;
    return false;
  });
}

// The first Wanted in [From, To), or To, and the last Before in front of it, or null.
struct FirstAndLastBefore {
  const char* First;
  const char* LastBefore;
};
inline FirstAndLastBefore FindFirstAndLastBefore(const char* Floor, const char* From,
                                                 const char* To, char Wanted, char Before) {
  FirstAndLastBefore Found = {To, nullptr};
  Forward(Floor, From, To, [&](const Block& B) {
    const unsigned Wanteds = B.Mask(Wanted);
    unsigned Befores = B.Mask(Before);
    if (Wanteds) Befores &= (1u << LowestBit(Wanteds)) - 1;
    if (Befores) Found.LastBefore = B.At + HighestBit(Befores);
    if (Wanteds) Found.First = B.At + LowestBit(Wanteds);
    return Wanteds != 0;
  });
  return Found;
}

}  // namespace byteblocks
