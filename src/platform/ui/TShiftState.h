#pragma once
#include <cstdint>
#include <initializer_list>

namespace pm {

enum TShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The modifier keys held with a key: {ssCtrl, ssShift} or ssCtrl | ssShift.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag flag) : bits_(flag) {}
    constexpr TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (TShiftFlag f : flags) bits_ |= f;
    }
    constexpr bool Contains(TShiftFlag flag) const { return (bits_ & flag) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint8_t Bits() const { return bits_; }
    friend constexpr TShiftState operator|(TShiftState a, TShiftState b) { return FromBits(a.bits_ | b.bits_); }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    static constexpr TShiftState FromBits(int bits) {
        TShiftState s;
        s.bits_ = static_cast<uint8_t>(bits);
        return s;
    }
    uint8_t bits_ = 0;
};
constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) { return TShiftState(a) | TShiftState(b); }
// Neither Ctrl nor Alt held: the key edits or moves as it is (Shift may be held).
constexpr bool PlainKey(TShiftState shift) { return !shift.Contains(ssCtrl) && !shift.Contains(ssAlt); }

}  // namespace pm
