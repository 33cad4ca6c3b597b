#pragma once

// The searches in texts that the tag analysis, the link rules and the text routines share: the
// case rule, comparisons and searches that ignore case, and character searches on views. They
// work on views and are inline, so that the many short searches of a page copy nothing and cost
// no call. Every search is linear in the length of the text searched, whatever its shape.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "htmlparser/ByteBlocks.h"

namespace vornel {

inline constexpr size_t NotFound = std::string_view::npos;

// The case rule: only the letters a to z change; every other byte stays as it is.
constexpr char Upper(char C) {
  return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

// Upper(A) == Upper(B).
inline bool SameIgnoringCase(char A, char B) { return Upper(A) == Upper(B); }

inline bool EqualsIgnoringCase(std::string_view Text, std::string_view Other) {
  if (Text.size() != Other.size()) return false;
  for (size_t I = 0; I < Text.size(); ++I)
    if (!SameIgnoringCase(Text[I], Other[I])) return false;
  return true;
}

// The position of the first C in S from From on, or NotFound.
inline size_t Find(std::string_view S, char C, size_t From = 0) {
  if (From >= S.size()) return NotFound;
  const char* const Data = S.data();
  const char* const End = Data + S.size();
  const char* const At = byteblocks::FindFirstOf(Data, Data + From, End, C);
  return At == End ? NotFound : static_cast<size_t>(At - Data);
}

// The position of the last C in S, or NotFound.
inline size_t FindLast(std::string_view S, char C) {
  const char* const Data = S.data();
  const char* const End = Data + S.size();
  const char* const At = byteblocks::FindLast(Data, Data, End, C);
  return At == End ? NotFound : static_cast<size_t>(At - Data);
}

// The position of the first occurrence of Needle in Text, both compared upper-cased, or NotFound.
// An empty needle is found nowhere. Linear in the length of Text: a short needle is compared at
// each place of its first character in either case, a long one goes through the
// Knuth-Morris-Pratt automaton.
inline size_t FindIgnoringCase(std::string_view Text, std::string_view Needle) {
  const size_t M = Needle.size();
  const size_t N = Text.size();
  if (M == 0 || M > N) return NotFound;
  if (M <= 16) {
    const char First = Upper(Needle[0]);
    const char Lower = (First >= 'A' && First <= 'Z') ? static_cast<char>(First | 0x20) : First;
    const char* const Data = Text.data();
    const char* const Last = Data + (N - M) + 1;  // the places where the needle fits end here
    for (const char* At = Data;
         (At = byteblocks::FindFirstOf(Data, At, Last, First, Lower)) != Last; ++At) {
      size_t K = 1;
      while (K < M && SameIgnoringCase(At[K], Needle[K])) ++K;
      if (K == M) return static_cast<size_t>(At - Data);
    }
    return NotFound;
  }
  std::string Pattern(M, '\0');
  for (size_t K = 0; K < M; ++K) Pattern[K] = Upper(Needle[K]);
  std::vector<size_t> Border(M, 0);  // Border[K]: longest proper border of Pattern[0..K]
  for (size_t K = 1, Length = 0; K < M; ++K) {
    while (Length > 0 && Pattern[K] != Pattern[Length]) Length = Border[Length - 1];
    if (Pattern[K] == Pattern[Length]) ++Length;
    Border[K] = Length;
  }
  for (size_t I = 0, Matched = 0; I < N; ++I) {
    const char C = Upper(Text[I]);
    while (Matched > 0 && C != Pattern[Matched]) Matched = Border[Matched - 1];
    if (C == Pattern[Matched]) ++Matched;
    if (Matched == M) return I + 1 - M;
  }
  return NotFound;
}

inline bool ContainsIgnoringCase(std::string_view Text, std::string_view Needle) {
  return FindIgnoringCase(Text, Needle) != NotFound;
}

// Case-significant "contains" of a literal.
inline bool Contains(std::string_view Text, std::string_view Literal) {
  if (Literal.empty()) return false;
  for (size_t At = Find(Text, Literal[0]); At != NotFound; At = Find(Text, Literal[0], At + 1))
    if (Text.compare(At, Literal.size(), Literal) == 0) return true;
  return false;
}

}  // namespace vornel
