#pragma once

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// Why a call gave no value, in words for the user: one or more whole sentences.
struct TFailure {
  QString Why;
};

// What a library answers at its edge: a value, or a TFailure that tells the user why there is
// none. A result is made from either (return Value; or return TFailure{Why};), so that nothing
// thrown and no flag beside the value crosses from a library into its caller.
//
// Value() of a failure is a fault of the caller: it throws std::bad_variant_access. Error() of a
// value is empty.
template <typename T>
class TResult {
 public:
  // A value-initialized value, as a result not yet answered.
  TResult() : State(std::in_place_index<0>) {}
  TResult(T Value) : State(std::in_place_index<0>, std::move(Value)) {}
  TResult(TFailure Failure) : State(std::in_place_index<1>, std::move(Failure)) {}
  // A value of another type that converts to T, such as std::nullopt for an optional.
  template <typename U>
  requires(std::is_convertible_v<U&&, T> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
           !std::is_same_v<std::remove_cvref_t<U>, TFailure> &&
           !std::is_same_v<std::remove_cvref_t<U>, TResult>) TResult(U&& Value)
      : State(std::in_place_index<0>, std::forward<U>(Value)) {}

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }

  const T& Value() const& { return std::get<0>(State); }
  T& Value() & { return std::get<0>(State); }
  T&& Value() && { return std::get<0>(std::move(State)); }
  const T& operator*() const& { return Value(); }
  const T* operator->() const { return &Value(); }
  // The value, or Default for a failure.
  T ValueOr(T Default) const& { return Ok() ? Value() : std::move(Default); }
  T ValueOr(T Default) && { return Ok() ? std::move(*this).Value() : std::move(Default); }

  QString Error() const { return Ok() ? QString() : std::get<1>(State).Why; }
  // The failure, to answer it on (return Other.Failure();). Only for a failure.
  const TFailure& Failure() const { return std::get<1>(State); }

 private:
  std::variant<T, TFailure> State;
};

// The answer of a call that gives nothing but success: made by default (return {};) or from a
// TFailure.
template <>
class TResult<void> {
 public:
  TResult() = default;
  TResult(TFailure Failure) : Failed(std::move(Failure)) {}

  bool Ok() const { return !Failed; }
  explicit operator bool() const { return Ok(); }

  QString Error() const { return Failed ? Failed->Why : QString(); }
  // The failure, to answer it on. Only for a failure: it throws std::bad_optional_access else.
  const TFailure& Failure() const { return Failed.value(); }

 private:
  std::optional<TFailure> Failed;
};
