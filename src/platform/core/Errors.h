#pragma once
#include <stdexcept>
#include <string>

namespace pm {

// Root of the system's exceptions: a program fault or a failed operation with a clear message.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that cannot be read as the value asked for (money, competence, date, document number).
class EConvertError : public Error {
public:
    using Error::Error;
};

// Arithmetic that would leave the range of its type.
class EOverflowError : public Error {
public:
    using Error::Error;
};

// Division by zero: always a program fault, never a silent zero.
class EZeroDivide : public Error {
public:
    using Error::Error;
};

// A process stops to inform the user, not because of a fault: shown as information, not as an error.
class EExceptionTratadaInformativa_VEK : public Error {
public:
    using Error::Error;
};

}  // namespace pm
