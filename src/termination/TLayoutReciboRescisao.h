#pragma once

namespace pm {

namespace report {
class Report;
}

// The termination receipt's own drawing of the labour ministry's form, over the datasets "Dados",
// "Dados Proventos", "Dados Descontos" (1057) and "Liquido_Rescisao"; the signature asks the
// report's values "NOMERESPONSAVEL" and "CPFRESPONSAVEL".
class TLayoutReciboRescisao {
public:
    static constexpr const char* kTitulo = "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO";
    // The pages and signatures the receipt's options ask for.
    struct TTermos {
        bool quitacao = false;        // "Imprimir quitação": the discharge statement of art. 477
        bool homologacao = false;     // "Imprimir homologação": the assisted discharge
        bool localEData = false;      // "Imprimir local e data"
        bool termo = true;            // "Imprimir termo": the form itself; without it only the statements print
        bool assinaturaColaborador = true;  // "Assinatura do colaborador": the worker signs the form
    };
    // With `parcelamentos`, the worker's credit loans of "Parcelamentos" follow the deductions.
    static void MontaMTE(report::Report& r, bool modelo1057, bool parcelamentos, const TTermos& termos);
};

}  // namespace pm
