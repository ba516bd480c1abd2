// The copy-on-write sequence. Copies share one body until one of them is changed; reading never detaches, and an empty
// sequence allocates nothing. In a hot loop call edit() once and work on the vector.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace QEF {

template <class T>
class QEFSequence
{
public:
    using value_type = T;
    using const_iterator = const T*;
    using iterator = const_iterator;

    QEFSequence() = default;
    QEFSequence(std::initializer_list<T> items) : QEFSequence(std::vector<T>(items)) {}
    QEFSequence(std::vector<T> items) : m_body(items.empty() ? nullptr : new Body{std::move(items)}) {}
    template <std::input_iterator Iterator>
    QEFSequence(Iterator first, Iterator last) : QEFSequence(std::vector<T>(first, last))
    {}
    QEFSequence(const QEFSequence& other) noexcept : m_body(other.m_body)
    {
        if (m_body)
            m_body->holders.fetch_add(1, std::memory_order_relaxed);
    }
    QEFSequence(QEFSequence&& other) noexcept : m_body(std::exchange(other.m_body, nullptr)) {}
    ~QEFSequence()
    {
        if (m_body)
            release(m_body);
    }

    QEFSequence& operator=(QEFSequence other) noexcept
    {
        std::swap(m_body, other.m_body);
        return *this;
    }

    std::size_t size() const { return m_body ? m_body->items.size() : 0; }
    bool empty() const { return size() == 0; }
    const T* data() const { return m_body ? m_body->items.data() : nullptr; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    const T& operator[](std::size_t index) const { return m_body->items[index]; }
    const T& front() const { return m_body->items.front(); }
    const T& back() const { return m_body->items.back(); }
    bool contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

    // This sequence's own items. The reference is good until the sequence is next copied, assigned or cleared.
    std::vector<T>& edit()
    {
        if (!m_body)
            m_body = new Body;
        else if (m_body->holders.load(std::memory_order_acquire) > 1)
            release(std::exchange(m_body, new Body{m_body->items}));
        return m_body->items;
    }

    void append(T item) { edit().push_back(std::move(item)); }
    // Shares the other's body when this sequence is empty.
    void appendAll(QEFSequence other)
    {
        if (empty()) {
            *this = std::move(other);
        } else if (!other.empty()) {
            std::vector<T>& items = edit();
            items.insert(items.end(), other.begin(), other.end());
        }
    }
    void reserve(std::size_t capacity) { edit().reserve(capacity); }
    void resize(std::size_t size) { edit().resize(size); }
    void clear() { *this = QEFSequence(); }

    friend bool operator==(const QEFSequence& a, const QEFSequence& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    struct Body
    {
        std::vector<T> items;
        std::atomic<int> holders = 1;
    };

    static void release(Body* body)
    {
        if (body->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete body;
    }

    Body* m_body = nullptr;
};

} // namespace QEF
