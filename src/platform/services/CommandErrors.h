// Where Qt calls our code: an error that a command raises is shown in the error box with its
// text and ends the command right there. It must not unwind through Qt's frames, which are built
// without exception clean-ups: they would leak and keep half-changed state.
#pragma once
#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

// The error box: the error's text under the application's title.
void ShowCommandError(const std::exception& error);

// Runs command; when it raises an error, shows it and gives an empty result (false, 0, null).
template <typename Command>
std::invoke_result_t<Command&> RunGuarded(Command&& command) {
  try {
    return command();
  } catch (const std::exception& e) {
    ShowCommandError(e);
  }
  if constexpr (!std::is_void_v<std::invoke_result_t<Command&>>) return {};
}

// A slot or callback that runs handler guarded, with those arguments of the signal it takes.
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)](auto&&... args) mutable
    requires std::invocable<Handler&, decltype(args)...>
  { RunGuarded([&] { handler(std::forward<decltype(args)>(args)...); }); };
}
