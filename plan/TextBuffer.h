#pragma once
// A growing text that one record is written into, piece by piece. Each
// piece is a bounds check and a copy: a record of thirty small values is
// built without the bookkeeping std::string does on every append.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace quorbit::plan {

class TextBuffer {
  public:
    void Append(std::string_view text) {
        if (text.empty()) {
            return; // an empty view may have no data at all, which memcpy must not see
        }
        Reserve(text.size());
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    void Push(char c) {
        Reserve(1);
        *end_++ = c;
    }
    // Room for up to `size` more bytes, written in place; Grown then keeps
    // those before `end`: a number is written straight into the record.
    char* Room(std::size_t size) {
        Reserve(size);
        return end_;
    }
    void Grown(char* end) { end_ = end; }
    void Clear() { end_ = data_.get(); }
    std::string_view View() const {
        return {data_.get(), static_cast<std::size_t>(end_ - data_.get())};
    }

  private:
    void Reserve(std::size_t size) {
        if (size > static_cast<std::size_t>(limit_ - end_)) {
            Grow(size);
        }
    }
    void Grow(std::size_t size) {
        const std::size_t used = View().size();
        const std::size_t capacity = std::max<std::size_t>(2 * (used + size), 4096);
        // Left uninitialised, as make_unique_for_overwrite would (which not every
        // platform's library has): every byte is written before it is read.
        std::unique_ptr<char[]> data(new char[capacity]);
        if (used > 0) {
            std::memcpy(data.get(), data_.get(), used);
        }
        data_ = std::move(data);
        end_ = data_.get() + used;
        limit_ = data_.get() + capacity;
    }

    std::unique_ptr<char[]> data_;
    char* end_ = nullptr;
    char* limit_ = nullptr;
};

} // namespace quorbit::plan
