#pragma once
// What a look-up gives back: the row it found, none, or a failure to look at all (the database
// could not be read). One type for the three, so that "not on file" and "could not be read" never
// run together; the reason of a failure stays with the database (Database::error()).

#include <optional>
#include <utility>

template <typename T>
class Found {
public:
    Found(T row) : state_(State::Found), row_(std::move(row)) {}  // NOLINT: a row found
    static Found nothing() { return Found(State::None); }
    static Found failure() { return Found(State::Failed); }

    bool failed() const { return state_ == State::Failed; }
    bool none() const { return state_ == State::None; }
    bool found() const { return state_ == State::Found; }

    // The row; only when found().
    const T& operator*() const { return *row_; }
    T& operator*() { return *row_; }
    const T* operator->() const { return &*row_; }
    T* operator->() { return &*row_; }

    // The row when found, nullopt otherwise: for a caller that treats a failure as none.
    const std::optional<T>& row() const { return row_; }

private:
    enum class State { Failed, None, Found };
    explicit Found(State state) : state_(state) {}

    State state_;
    std::optional<T> row_;
};

// A look-up that asks only whether something is there (an open job, a recorded posting, a line in
// a file): found() when it is, none() when it is not, failed() when nobody could look.
struct Present {};
inline Found<Present> foundIf(bool there) {
    return there ? Found<Present>(Present{}) : Found<Present>::nothing();
}
