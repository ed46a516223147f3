#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbRows.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/TDadosComplementoRescisao.h"
#include "termination/TLinhaReciboRescisao.h"

namespace pm {

class TInconsistencias_VEK;

// The lines of the termination receipt in the labour ministry's layouts, from the stored pay items
// of each termination placed into the numbered fields by the groups they belong to: the 1621
// layout one line per group, the 1057 layout with the itemised fields (95.x other earnings,
// 115.x other deductions, 56.x overtime) and its blocks completed: 32 earning cells and the
// "TOTAL BRUTO", 18 deduction cells with "TOTAL DEDUÇÕES" and "VALOR LÍQUIDO".
class TMontaReciboRescisaoMTE {
public:
    struct TOpcoes {
        bool modelo1057 = true;
        bool verbasInformativas = false;  // "Imprimir verbas informativas"
        bool reciboEmBranco = false;      // "Recibo em branco"
        // Where the figures of the complement texts are recorded while the items are read.
        TDadosComplementoRescisao* complementos = nullptr;
        TDadosComplementoRescisao::TOpcoes complemento;
    };

    TMontaReciboRescisaoMTE(const TConsultaReciboRescisao& consulta, TInconsistencias_VEK& inconsistencias)
        : consulta_(consulta), inconsistencias_(inconsistencias) {}

    // Builds the lines of the terminations of the filter; false when there is nothing to print.
    bool pMontaDaoEventosMTE(const TFiltrosReciboRescisao& filtros, const TOpcoes& opcoes);

    // "Dados Proventos" (in the 1621 layout also the deductions) and "Dados Descontos" (1057),
    // each in the layout's order.
    const std::vector<TLinhaReciboRescisao>& Proventos() const { return proventos_; }
    const std::vector<TLinhaReciboRescisao>& Descontos() const { return descontos_; }
    // Per company and employee: every pay item read, earnings minus deductions.
    const std::map<std::pair<int, int>, Currency>& Liquidos() const { return liquidos_; }

    // The group of a pay item's classification: the exact one, else that of each shorter prefix
    // up to its points (1.100.025, then 1.100, then 1); -1 when none.
    int fPesquisaClassificacao(const std::string& classificacao) const;

private:
    struct TGrupo {
        int chave = 0;
        std::string classificacao, descricao, complemento;
        Currency ordem;
    };
    using TChave = std::pair<int, int>;

    void Semeia(const TFiltrosReciboRescisao& filtros);
    void Coloca1621(const DbRows& itens, size_t i, const TGrupo& grupo);
    void Coloca1057(const DbRows& itens, size_t i, const TGrupo& grupo);
    void CompletaProventos();
    void CompletaDescontos();
    // The first line of (company, employee, group) among the earnings or the deductions, or nullptr.
    TLinhaReciboRescisao* Procura(bool desconto, int emp, int col, int chave);
    void Acrescenta(bool desconto, TLinhaReciboRescisao linha);
    // A new line of the item's termination and group with its classification.
    TLinhaReciboRescisao NovaLinha(int emp, int col, const TGrupo& grupo) const;

    const TConsultaReciboRescisao& consulta_;
    TInconsistencias_VEK& inconsistencias_;
    TOpcoes opcoes_;
    std::map<std::string, TGrupo> grupos_;  // by pay-item classification
    std::vector<TLinhaReciboRescisao> proventos_, descontos_;
    std::map<TChave, Currency> liquidos_;
    std::map<TChave, int> contadorDescontos_, contadorHorasExtras_;
    std::map<std::tuple<bool, int, int, int>, size_t> primeiraLinha_;  // (deduction, company, employee, group)
};

}  // namespace pm
