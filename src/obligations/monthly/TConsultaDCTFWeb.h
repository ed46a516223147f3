#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pm {

class DbContext;

// What the DCTFWeb process reads of the stored web-service answers and of the company's REINF and
// eSocial state, each in a read transaction of its own.
class TConsultaDCTFWeb {
public:
    // The scheduled run whose stored web-service answers (KQX_EMP_TRETORNO_IC) are read.
    struct Agendamento {
        int agendamento = 0, empresa = 0, plano = 0, ordem = 0;
    };
    // A stored answer's document: the service that gave it and the ZIP of its PDF.
    struct Documento {
        int servico = 0;
        std::string zip;
    };
    // What the company declared of the REINF: that it has no REINF, and no REINF of retentions.
    struct SemReinf {
        bool semReinf = false;
        bool semRetencao = false;
    };

    // The messages of the run's answers that failed, in their order.
    static std::vector<std::string> ErrosDasRespostas(DbContext& db, const Agendamento& agendamento);
    // The documents of the run's answers of the guide, the receipt and the full declaration (services
    // 7, 8 and 9), in their order.
    static std::vector<Documento> DocumentosDasRespostas(DbContext& db, const Agendamento& agendamento);
    // None when the company is not stored.
    static std::optional<SemReinf> Reinf(DbContext& db, int empresa);
    // The kind of the company's latest accepted closing or reopening of the eSocial periods (S-1298,
    // S-1299) of the competences, of the yearly one or not; 0 when none.
    static int UltimoFechamentoAceito(DbContext& db, int empresa, bool anual, int de, int ate);
};

}  // namespace pm
