#pragma once
#include <string>
#include <string_view>

#include "platform/core/Currency.h"

namespace pm {

// The three lines a pay slip prints about where the net pay goes ("Depósito em conta", the bank,
// branch and account) and the employee's tip percentage, which some models print on the third line
// and the plain ones on the bank-of-hours line instead.
class TLinhasBancoRecibo {
public:
    struct Pagamento {
        int modo = 0;  // 0 bank credit, 1 cash, 2 cheque
        std::string banco;
        std::string agencia, digitoAgencia;
        std::string conta, digitoConta;
        Currency gorjeta;  // percentage; zero when none
    };

    // imprimeBanco: "Imprimir dados de banco"; modelo: the model's name as shown.
    TLinhasBancoRecibo(bool imprimeBanco, std::string_view modelo);

    std::string Linha1(const Pagamento& p) const;
    std::string Linha2(const Pagamento& p) const;
    std::string Linha3(const Pagamento& p) const;
    // The bank-of-hours line with the tip added where the model prints it there.
    std::string LinhaBancoHoras(std::string linha, const Pagamento& p) const;

private:
    bool imprimeBanco_;
    bool modeloVerde_;   // the green models print the tip beside the account
    bool modeloFolha_;   // the plain models print it on the bank-of-hours line
};

}  // namespace pm
