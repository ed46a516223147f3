#pragma once
#include <string>

#include "platform/core/Error.h"

namespace pm {

// A line of the file that cannot be read; the message names the line and the field, as the
// person is told ("Linha 7: a competência \"20AB01\" não é um número.").
class EAuxiliarInss : public Error {
public:
    EAuxiliarInss(int linha, const std::string& mensagem);
    int Linha() const { return linha_; }

private:
    int linha_;
};

}  // namespace pm
