#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Declared but not defined, so Vector<Node> fails to compile and only pointer element types work.
template <typename T>
class Vector;

// An array of Ref-derived pointers that holds one reference to each element it stores.
// Use Vector<Node*> (the pointer type is the element type).
template <typename T>
class Vector<T*> {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T*> items) {
        for (T* item : items) pushBack(item);
    }
    Vector(const Vector& o) : _data(o._data) { retainAll(); }
    // The references change hands, so nothing is retained; the source is emptied so that its
    // destructor cannot release them again.
    Vector(Vector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& o) {
        if (this != &o) {
            std::vector<T*> old;
            old.swap(_data);
            _data = o._data;
            // The new elements are retained before the old are released, so an object present in
            // both arrays never drops to zero in between.
            retainAll();
            for (T* p : old) p->release();
        }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) {
            clear();
            _data = std::move(o._data);
            o._data.clear();
        }
        return *this;
    }

    void pushBack(T* object) {
        if (!object) return;
        object->retain();
        _data.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T* p : other) pushBack(p);
    }
    void insert(size_t index, T* object) {
        if (!object) return;
        object->retain();
        // An index past the end appends: insert(9, x) into three elements puts x at index 3.
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(std::min(index, _data.size())),
                     object);
    }
    void popBack() {
        if (_data.empty()) return;
        T* last = _data.back();
        // Taken out first, so code run by the release no longer finds it.
        _data.pop_back();
        last->release();
    }
    // Removes the element at index; the element is released after it has left the array.
    void erase(size_t index) {
        if (index >= _data.size()) return;
        T* p = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        p->release();
    }
    // Removes the first occurrence (every occurrence when removeAll).
    void eraseObject(T* object, bool removeAll = false) {
        for (size_t i = 0; i < _data.size();) {
            if (_data[i] == object) {
                // The next element has moved into slot i, so i stays put; advancing would skip the
                // second of two adjacent matches.
                erase(i);
                if (!removeAll) return;
            } else {
                ++i;
            }
        }
    }
    void replace(size_t index, T* object) {
        if (index >= _data.size() || !object) return;
        // Retaining first keeps the object alive when it replaces itself in the same slot.
        object->retain();
        T* old = _data[index];
        _data[index] = object;
        old->release();
    }
    void clear() {
        // The array is already empty when the first release runs, so a destructor that calls back
        // sees no half-released elements.
        std::vector<T*> old;
        old.swap(_data);
        for (T* p : old) p->release();
    }
    void reserve(size_t n) { _data.reserve(n); }

    bool contains(const T* object) const {
        return std::find(_data.begin(), _data.end(), object) != _data.end();
    }
    // -1 when absent.
    T* at(size_t index) const { return index < _data.size() ? _data[index] : nullptr; }
    T* front() const { return _data.empty() ? nullptr : _data.front(); }
    T* back() const { return _data.empty() ? nullptr : _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }

    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    // Use these to read or reorder. Assigning another pointer through them would bypass retain and
    // release and unbalance the counts.
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }

    // Reorders without touching reference counts.
    template <typename Compare>
    // Insertion sort: stable without the buffer std::stable_sort allocates, and linear for the
    // lists it is meant for (children that are nearly in order already, sorted every frame).
    void stableSort(Compare cmp) {
        for (size_t i = 1; i < _data.size(); ++i) {
            T* moving = _data[i];
            size_t j = i;
            for (; j > 0 && cmp(moving, _data[j - 1]); --j) _data[j] = _data[j - 1];
            _data[j] = moving;
        }
    }
    const std::vector<T*>& data() const { return _data; }

private:
    void retainAll() {
        for (T* p : _data) p->retain();
    }
    std::vector<T*> _data;
};

}  // namespace engine
