/*
 * Implements a tagged value: _type says which member is live, with scalars in a union, text in
 * _str and containers behind owning pointers. Copies are deep, moves leave the source null, and
 * each container pointer is set whenever its type tag is, which the readers and the comparison
 * rely on. The const readers convert without changing the value, while the non-const container
 * readers may replace it.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

const Value Value::Null;

namespace {
// Handed out by reference when a const reader meets another type, so the result outlives the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Tries 1 to 17 significant digits and returns the first text that parses back to d, so 0.1 gives
// "0.1" rather than "0.10000000000000001".
std::string formatDouble(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Prefer the shortest text that reads back the same.
    for (int precision = 1; precision <= 17; ++precision) {
        char shortBuf[64];
        std::snprintf(shortBuf, sizeof shortBuf, "%.*g", precision, d);
        if (std::strtod(shortBuf, nullptr) == d) return shortBuf;
    }
    // Reached when no text compares equal, as with NaN, which differs even from itself.
    return buf;
}
}  // namespace

Value::Value(bool v) : _type(Type::BOOLEAN) {
    _num.b = v;
}
Value::Value(int v) : _type(Type::INTEGER) {
    _num.i = v;
}
// Widened to double without rounding, so 0.1f later prints as 0.10000000149011612, not 0.1.
Value::Value(float v) : _type(Type::DOUBLE) {
    _num.d = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _num.d = v;
}
// A null pointer gives an empty string, not a null Value.
Value::Value(const char* v) : _type(Type::STRING), _str(v ? v : "") {}
Value::Value(const std::string& v) : _type(Type::STRING), _str(v) {}
Value::Value(std::string&& v) : _type(Type::STRING), _str(std::move(v)) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vec(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v)
    : _type(Type::VECTOR), _vec(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const Value& o) {
    copyFrom(o);
}
Value::Value(Value&& o) noexcept
    : _type(o._type),
      _num(o._num),
      _str(std::move(o._str)),
      _vec(std::move(o._vec)),
      _map(std::move(o._map)) {
    // The container pointers are now empty, so the tag must change too; a leftover VECTOR or MAP
    // tag would make the readers dereference null.
    o._type = Type::NONE;
}
Value::~Value() = default;

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // For v = v.asValueVector()[0], the element is copied out before v's old vector is
        // destroyed.
        Value copy(o);  // o may live inside this value's own container
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        // The old contents move into keep and die only on return, so an o stored inside them stays
        // readable through the lines below.
        Value keep(std::move(*this));  // o may live inside this value's own container
        _type = o._type;
        _num = o._num;
        _str = std::move(o._str);
        _vec = std::move(o._vec);
        _map = std::move(o._map);
        o._type = Type::NONE;
    }
    return *this;
}

void Value::reset() {
    _type = Type::NONE;
    _num = {};
    _str.clear();
    _vec.reset();
    _map.reset();
}

// Expects freshly constructed members: a container that o lacks is not cleared here. Only the copy
// constructor calls it.
void Value::copyFrom(const Value& o) {
    _type = o._type;
    _num = o._num;
    _str = o._str;
    if (o._vec) _vec = std::make_unique<ValueVector>(*o._vec);
    if (o._map) _map = std::make_unique<ValueMap>(*o._map);
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _num.b;
        case Type::INTEGER:
            return _num.i != 0;
        case Type::DOUBLE:
            return _num.d != 0.0;
        case Type::STRING:
            // Only these exact texts are false; "False", "0.0" and " " all count as true.
            return !(_str.empty() || _str == "0" || _str == "false");
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _num.b ? 1 : 0;
        case Type::INTEGER:
            return _num.i;
        case Type::DOUBLE: {
            double d = _num.d;
            // Only NaN differs from itself. It is caught first because converting it to int is
            // undefined.
            if (!(d == d)) return 0;
            // Values outside int are clamped, since that cast would be undefined as well; 3e9
            // gives 2147483647. The rest truncate toward zero, so -2.7 gives -2.
            if (d >= 2147483647.0) return 2147483647;
            if (d <= -2147483648.0) return -2147483647 - 1;
            return static_cast<int>(d);
        }
        case Type::STRING: {
            // Reads the leading integer and ignores what follows: "12abc" gives 12, "abc" gives 0
            // and "1e3" gives 1, although asDouble() reads that last text as 1000.
            long long v = std::strtoll(_str.c_str(), nullptr, 10);
            if (v > 2147483647LL) return 2147483647;
            if (v < -2147483648LL) return -2147483647 - 1;
            return static_cast<int>(v);
        }
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _num.b ? 1.0 : 0.0;
        case Type::INTEGER:
            return _num.i;
        case Type::DOUBLE:
            return _num.d;
        case Type::STRING:
            return std::strtod(_str.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _num.b ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(_num.i);
        case Type::DOUBLE:
            return formatDouble(_num.d);
        case Type::STRING:
            return _str;
        default:
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return _type == Type::VECTOR ? *_vec : kEmptyVector;
}

ValueVector& Value::asValueVector() {
    // A value of another type loses its contents here, so check getType() first when they matter.
    // References to the container stay good only until the value is reassigned or changes type.
    if (_type != Type::VECTOR) {
        reset();
        _type = Type::VECTOR;
        _vec = std::make_unique<ValueVector>();
    }
    return *_vec;
}

const ValueMap& Value::asValueMap() const {
    return _type == Type::MAP ? *_map : kEmptyMap;
}

ValueMap& Value::asValueMap() {
    if (_type != Type::MAP) {
        reset();
        _type = Type::MAP;
        _map = std::make_unique<ValueMap>();
    }
    return *_map;
}

bool Value::operator==(const Value& o) const {
    // Nothing is converted for comparison: the integer 1 and the double 1.0 are unequal.
    if (_type != o._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _num.b == o._num.b;
        case Type::INTEGER:
            return _num.i == o._num.i;
        case Type::DOUBLE:
            return _num.d == o._num.d;
        case Type::STRING:
            return _str == o._str;
        case Type::VECTOR:
            // Compares element by element, recursing through nested containers.
            return *_vec == *o._vec;
        case Type::MAP:
            return *_map == *o._map;
    }
    return false;
}

}  // namespace engine
