#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The reconciliation of one link's multiple-link entries with the order of a person's links:
// every link names each link before it as responsible for the INSS already collected, from the
// automation's initial competence on. Pure: the automation screen reads the entries and the
// order, and writes what this decides.

// A range of competences YYYYMM; a final of 0 is open-ended.
struct TPeriodoMV {
    int ini = 0;
    int fin = 0;
    bool operator==(const TPeriodoMV&) const = default;
};

// A link of the order: a contract (company and employee), a third party (company 0, its code) or
// an employer outside the database typed by hand (code 0, with the INSS figures typed for it).
struct TVinculoOrdemMV {
    int empresa = 0;
    int codigo = 0;
    std::string cnpj;
    int categoria = 0;  // 0: none
    Currency base;
    Currency valor;
    bool Manual() const { return codigo == 0; }
};

// An entry of the link, as stored.
struct TEntradaMV {
    int codigo = 0;  // BDCODMV; 0 for one not stored yet
    int refIni = 0;
    int refFim = 0;
    std::string cnpj;
    int categoria = 0;
    int empVinc = 0;
    int colVinc = 0;
    int terVinc = 0;
    Currency base;
    Currency valor;
    // Of the linked contract: its admission and termination competences (0: none).
    int admissaoVinc = 0;
    int rescisaoVinc = 0;
    bool operator==(const TEntradaMV&) const = default;
};

enum class TTipoMensagemMV { Informativo, Atencao };
// Audit kinds of the messages: 0 inclusion, 1 alteration, 2 deletion.
struct TMensagemMV {
    TTipoMensagemMV tipo = TTipoMensagemMV::Informativo;
    std::string grupo;
    std::string texto;
    int tipoLog = 0;
    int entrada = -1;  // the entry it is about, or -1
    int nova = -1;     // the new entry it is about, or -1
    bool operator==(const TMensagemMV&) const = default;
};

// What a confirmation tells it will do: occurrences corrected, entries included, changed, closed
// and deleted.
struct TContadoresMV {
    int FQtdOcorr = 0;
    int FQtdInc = 0;
    int FQtdAlt = 0;
    int FQtdEnc = 0;
    int FQtdDel = 0;
    bool operator==(const TContadoresMV&) const = default;
    TContadoresMV& operator+=(const TContadoresMV& outro);
};

enum class TDestinoEntradaMV { Inalterada, Alterada, Excluida };

struct TParametrosMV {
    TPeriodoMV automacao;  // the automation's period (dtREFINI .. dtREFFIM)
    TPeriodoMV manual;     // the organiser's competence .. the final typed
    bool novaAutomacao = false;
    // Entries of a third party: an entry whose period was emptied is not taken as an earlier
    // link's, and the new ones hold for every company.
    bool terceiro = false;
};

class TReconciliacaoMV {
public:
    // "CNPJ.category.company.code.base.value": the document by its digits (none for a third
    // party: company 0 with a code), integers in decimal, money as a plain decimal number.
    static std::string GetChaveOrdem(const std::string& cnpj, int categoria, int empresa, int codigo, Currency base,
                                     Currency valor);
    static std::string GetChaveOrdemPK(const std::string& cnpj, int categoria, int empresa, int codigo);
    // The period an entry takes: the automation's for a new automation without figures of its
    // own, else the manual one.
    static TPeriodoMV BuscaPeriodo(const TParametrosMV& p, Currency base, Currency valor);
    // The multiple-link twin of a SEFIP occurrence: 0 and 1 give 5, 2 gives 6, 3 gives 7, 4
    // gives 8; any other stays.
    static int OcorrenciaMultiplosVinculos(int ocorrencia);
    static bool IsOcorrenciaCorreta(int ocorrencia) { return OcorrenciaMultiplosVinculos(ocorrencia) == ocorrencia; }
    // The occurrence message of a FGTS/GPS row changed from `antiga` to `nova`.
    static TMensagemMV AddInconsAltOcorrencia(int antiga, int nova);

    // The entries of the link at `posicao` of `ordem` reconciled with the links before it.
    static TReconciliacaoMV Reconcilia(const std::vector<TVinculoOrdemMV>& ordem, size_t posicao,
                                       const std::vector<TEntradaMV>& entradas, const TParametrosMV& parametros);

    // The entries as they end (changed where Alterada), what became of each, the new entries,
    // the messages in order and their counts.
    std::vector<TEntradaMV> entradas;
    std::vector<TDestinoEntradaMV> destinos;
    std::vector<TEntradaMV> novas;
    std::vector<TMensagemMV> mensagens;
    TContadoresMV contadores;
};

}  // namespace pm
