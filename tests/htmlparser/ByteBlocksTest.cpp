// The block searches at every boundary. Each search runs on every range [From, To) of readable
// texts of up to three blocks and a bit, From at every offset from the start of the readable
// text (Floor), with a wanted byte at every position of the range and with none, and is checked
// against a plain loop. The readable text is a heap block of exactly its bytes, so that under
// AddressSanitizer a read before Floor or from To on fails; in the other builds wanted bytes
// before From and, in a second round, after To must not change any result.

#include "htmlparser/ByteBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/CoreTestSupport.h"

namespace {

using Search = std::function<void(const char* Floor, const char* From, const char* To)>;

constexpr size_t LongestText = 3 * byteblocks::BlockSize + 4;
constexpr char Wanted[] = {'<', '>', '"'};  // the bytes that the searches below look for
constexpr char Filler = 'x';

// Fills [From, To) with the pattern numbered Pattern of a range of Size bytes: 0 none of the
// wanted bytes, 1 nothing else, then each wanted byte at each position alone, then mixtures.
constexpr size_t MixedPatterns = 12;
size_t PatternCount(size_t Size) { return 2 + 3 * Size + MixedPatterns; }

void Fill(char* From, size_t Size, size_t Pattern) {
  std::fill(From, From + Size, Filler);
  if (Pattern == 1) {
    for (size_t I = 0; I < Size; ++I) From[I] = Wanted[I % 3];
  } else if (Pattern >= 2 && Pattern < 2 + 3 * Size) {
    From[(Pattern - 2) / 3] = Wanted[(Pattern - 2) % 3];
  } else if (Pattern >= 2) {
    coretest::Xorshift Random(static_cast<uint32_t>(Pattern * 7919 + Size));
    const char Alphabet[] = {'<', '>', '"', Filler, Filler, Filler};
    for (size_t I = 0; I < Size; ++I) From[I] = Alphabet[Random.Below(sizeof Alphabet)];
  }
}

// Runs Check on every case described above, until the first case that fails.
void ForEveryCase(const Search& Check) {
  for (size_t Size = 0; Size <= LongestText; ++Size) {
    for (size_t After : {size_t{0}, byteblocks::BlockSize}) {
      // The readable text: [Floor, To) and, in the second round, bytes after To.
      const std::unique_ptr<char[]> Text(new char[Size + After]);
      char* const Floor = Text.get();
      char* const To = Floor + Size;
      for (size_t I = 0; I < Size + After; ++I) Floor[I] = Wanted[I % 3];
      for (size_t Start = 0; Start <= Size; ++Start) {
        char* const From = Floor + Start;
        for (size_t Pattern = 0; Pattern < PatternCount(Size - Start); ++Pattern) {
          Fill(From, Size - Start, Pattern);
          Check(Floor, From, To);
          if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "readable text of " << Size << " bytes (and " << After
                          << " after the range), range from " << Start << ", bytes \""
                          << std::string(Floor, To) << "\"";
            return;
          }
        }
      }
    }
  }
}

// Positions as offsets from Floor, so that a failure reads plainly.
std::ptrdiff_t At(const char* Floor, const char* Position) {
  return Position ? Position - Floor : -1;
}

TEST(ByteBlocks, FindFirstOfOneByte) {
  ForEveryCase([](const char* Floor, const char* From, const char* To) {
    EXPECT_EQ(At(Floor, byteblocks::FindFirstOf(Floor, From, To, '<')),
              At(Floor, std::find(From, To, '<')));
  });
}

TEST(ByteBlocks, FindFirstOfThreeBytes) {
  ForEveryCase([](const char* Floor, const char* From, const char* To) {
    EXPECT_EQ(
        At(Floor, byteblocks::FindFirstOf(Floor, From, To, '<', '>', '"')),
        At(Floor, std::find_if(From, To, [](char C) { return C == '<' || C == '>' || C == '"'; })));
  });
}

TEST(ByteBlocks, FindLast) {
  ForEveryCase([](const char* Floor, const char* From, const char* To) {
    const char* Expected = To;
    for (const char* P = From; P < To; ++P)
      if (*P == '>') Expected = P;
    EXPECT_EQ(At(Floor, byteblocks::FindLast(Floor, From, To, '>')), At(Floor, Expected));
  });
}

TEST(ByteBlocks, ForEachOfGivesEveryPositionInOrder) {
  ForEveryCase([](const char* Floor, const char* From, const char* To) {
    std::vector<std::ptrdiff_t> Expected, Got;
    for (const char* P = From; P < To; ++P)
      if (*P == '<' || *P == '"') Expected.push_back(At(Floor, P));
    EXPECT_FALSE(byteblocks::ForEachOf(
        Floor, From, To,
        [&](const char* P) {
          Got.push_back(At(Floor, P));
          return false;
        },
        '<', '"'));
    EXPECT_EQ(Got, Expected);
  });
}

TEST(ByteBlocks, ForEachOfStopsWhereAsked) {
  ForEveryCase([](const char* Floor, const char* From, const char* To) {
    // Stops at the second wanted byte.
    std::vector<std::ptrdiff_t> Expected, Got;
    for (const char* P = From; P < To && Expected.size() < 2; ++P)
      if (*P == '>') Expected.push_back(At(Floor, P));
    const bool Stopped = byteblocks::ForEachOf(
        Floor, From, To,
        [&](const char* P) {
          Got.push_back(At(Floor, P));
          return Got.size() == 2;
        },
        '>');
    EXPECT_EQ(Stopped, Expected.size() == 2);
    EXPECT_EQ(Got, Expected);
  });
}

TEST(ByteBlocks, FindFirstAndLastBefore) {
  ForEveryCase([](const char* Floor, const char* From, const char* To) {
    const char* First = To;
    const char* LastBefore = nullptr;
    for (const char* P = From; P < To; ++P) {
      if (*P == '>') {
        First = P;
        break;
      }
      if (*P == '<') LastBefore = P;
    }
    const byteblocks::FirstAndLastBefore Got =
        byteblocks::FindFirstAndLastBefore(Floor, From, To, '>', '<');
    EXPECT_EQ(At(Floor, Got.First), At(Floor, First));
    EXPECT_EQ(At(Floor, Got.LastBefore), At(Floor, LastBefore));
  });
}

// Every byte value can be searched for, NUL and high bytes included, in a whole block, in a last
// block read with the bytes before it and in one read byte by byte.
TEST(ByteBlocks, EveryByteValue) {
  for (int Value = 0; Value < 256; ++Value) {
    const char C = static_cast<char>(Value);
    for (size_t Size : {size_t{5}, size_t{16}, size_t{21}}) {
      const std::unique_ptr<char[]> Text(new char[Size]);
      std::fill(Text.get(), Text.get() + Size, static_cast<char>(Value ^ 1));
      const char* const End = Text.get() + Size;
      EXPECT_EQ(byteblocks::FindFirstOf(Text.get(), Text.get(), End, C), End) << Value;
      Text[Size - 1] = C;
      EXPECT_EQ(byteblocks::FindFirstOf(Text.get(), Text.get(), End, C), End - 1) << Value;
      EXPECT_EQ(byteblocks::FindLast(Text.get(), Text.get(), End, C), End - 1) << Value;
    }
  }
}

}  // namespace
