#pragma once

// What the tests, fuzzers and benchmarks of the Qt-free core share: lists made from and read
// into vectors, the parse results by list name, a process that has ended, a small deterministic
// generator, and the printing of a table's cases by their names.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "htmlparser/ResultLists.h"
#include "htmlparser/StringList.h"
#include "htmlparser/Vornel.h"

namespace coretest {

// A case of a table of test cases that is known by its name. A case type derives from it, so
// that GoogleTest prints a case as its name (the PrintTo below, found through the base, is more
// constrained than GoogleTest's own and so is chosen over it).
struct TNamedCase {
  const char* Name;
};

template <std::derived_from<TNamedCase> T>
void PrintTo(const T& Case, std::ostream* Out) {
  *Out << Case.Name;
}

using Strings = std::vector<std::string>;

inline StringList ListOf(const Strings& Items) {
  StringList List;
  for (const std::string& Item : Items) List.Add(Item);
  return List;
}

inline Strings Entries(const StringList& List) {
  Strings Result;
  for (int Index = 0; Index < List.Count(); ++Index) Result.push_back(List[Index]);
  return Result;
}

// Every result list of P in the order of the table, then the title, keyword and description.
inline std::vector<Strings> AllResults(TParsed& P) {
  std::vector<Strings> All;
  for (const TResultList& List : ResultLists) All.push_back(Entries(List.In(P)));
  All.push_back({P.Title, P.Keyword, P.Description});
  return All;
}

// The result lists of P by name ("Hyperlinks", "HTML.Local", ...), the empty ones left out.
inline std::map<std::string, Strings> NonEmptyLists(TParsed& P) {
  std::map<std::string, Strings> Result;
  for (const TResultList& List : ResultLists)
    if (List.In(P).Count() > 0) Result[List.Name] = Entries(List.In(P));
  return Result;
}

// The lists that the link classification fills besides Hyperlinks (the pairs' lists, EMails,
// FTPlinks, HTTPlinks and Locallinks) by name, the empty ones left out.
inline std::map<std::string, Strings> ClassificationLists(TParsed& P) {
  std::map<std::string, Strings> Lists = NonEmptyLists(P);
  for (const char* Other : {"Hyperlinks", "Images", "FramePages"}) Lists.erase(Other);
  return Lists;
}

// The id of a process that has ended.
inline pid_t EndedProcess() {
  const pid_t Child = ::fork();
  if (Child == 0) ::_exit(0);
  ::waitpid(Child, nullptr, 0);
  return Child;
}

// A small deterministic generator (xorshift), so that every run sees the same values.
class Xorshift {
 public:
  explicit Xorshift(uint32_t Start) : State(Start) {}  // Start must not be 0
  uint32_t Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  size_t Below(size_t Bound) { return Next() % Bound; }

 private:
  uint32_t State;
};

}  // namespace coretest
