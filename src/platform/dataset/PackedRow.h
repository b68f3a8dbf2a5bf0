#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace zuzaz {

// The values of a row read from the database, kept in a few bytes each: a type byte, then
// the value (an integer in as many bytes as it needs, a text of single-byte characters in
// one byte a character and its blank padding as a count), behind a table of where each
// value starts. A company's 50,000 employees of 250 columns take about 2 KB a row this way,
// against some 18 KB as QVariants and their texts.
//
// Unpacking gives back the very values packed: same type, same value, null stays null (a
// null text stays a null text, an empty one empty). A row holding a value of another type
// (or too big for the table) is not packed at all.
class PackedRow {
public:
    PackedRow() = default;
    PackedRow(const PackedRow &other);
    PackedRow &operator=(const PackedRow &other);
    PackedRow(PackedRow &&) noexcept = default;
    PackedRow &operator=(PackedRow &&) noexcept = default;

    // Packs values[0, count); false, leaving the row empty, when one of them cannot be.
    bool pack(const std::vector<QVariant> &values, size_t count);
    bool empty() const { return !m_data; }
    size_t count() const { return m_count; }
    QVariant at(size_t slot) const;
    // Appends the values, in order, to out.
    void unpackInto(std::vector<QVariant> &out) const;
    void clear();
    // Bytes held (the table and the values).
    size_t bytes() const { return m_size; }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_count = 0;
    std::uint32_t m_size = 0;
};

} // namespace zuzaz
