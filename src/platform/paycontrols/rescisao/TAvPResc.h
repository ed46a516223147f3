#pragma once

namespace pm {

// The notice kind of a termination reason (BDTIPOAVPREV): how the notice of CLT art. 487 ends.
enum class TAvPResc {
    aprIndenizado = 0,  // paid without being worked
    aprTrabalhado = 1,  // worked to its end
    aprDescontado = 2,  // owed by the employee who left without giving it (art. 487, § 2)
    aprDispensado = 3,  // waived by the employer
    aprSem_Data = 4,    // none: the reason has no notice
};

// The notice kind as a receipt writes it.
constexpr const char* getStrType(TAvPResc tipo) {
    switch (tipo) {
        case TAvPResc::aprIndenizado: return "Indenizado";
        case TAvPResc::aprTrabalhado: return "Trabalhado";
        case TAvPResc::aprDescontado: return "Descontado";
        case TAvPResc::aprDispensado: return "Dispensado";
        case TAvPResc::aprSem_Data: return "Sem aviso prévio";
    }
    return "";
}

}  // namespace pm
