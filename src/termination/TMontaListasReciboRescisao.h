#pragma once
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Currency.h"
#include "termination/TConsultaReciboRescisao.h"

namespace pm {

// One pay item of a termination as the receipts that list them print it; BDFLAG is its page
// within its employee, from 1.
struct TLinhaListaRecibo {
    int BDCODEMP = 0, BDCODCOL = 0;
    std::string BDNOMCOL, BDCLAVER;
    int BDORDEMVER = 0, BDCODVER = 0;
    Currency BDREFV, BDREFAUXV;
    std::string BDDESCVER, BDDESCREDVER;
    Currency BDPROVENTO, BDPROVENTOOUTROS;
    int BDFLAG = 1;
    bool desconto = false;
};

// The receipts that list the pay items of each termination one per line: the blank form, whose
// pages hold 14 earnings beside 14 deductions (earnings filled with blank rows so that their column
// is never the shorter one), and the lists by classification, earnings and deductions together.
class TMontaListasReciboRescisao {
public:
    static constexpr int kLinhasPagina = 14;

    explicit TMontaListasReciboRescisao(const TConsultaReciboRescisao& consulta) : consulta_(consulta) {}

    void pMontaClientProvDesc(const TFiltrosReciboRescisao& filtros, bool formularioBranco, bool verbasInformativas);

    // "Dados Proventos": the blank form's earnings; the list's earnings and deductions.
    const std::vector<TLinhaListaRecibo>& Proventos() const { return proventos_; }
    const std::vector<TLinhaListaRecibo>& Descontos() const { return descontos_; }
    // The pages of each employee (company, employee, page) the blank form prints.
    const std::vector<std::tuple<int, int, int>>& Paginas() const { return paginas_; }

    // A one-third vacation item paid at another share reads its share where it says "1/3".
    static std::string DescricaoUmTerco(std::string_view descricao, std::string_view classificacao, Currency refAux);
    static bool IsVerbaUmTerco(std::string_view classificacao);

private:
    std::vector<TLinhaListaRecibo> Le(const TFiltrosReciboRescisao& filtros, bool descontos, bool informativas) const;

    const TConsultaReciboRescisao& consulta_;
    std::vector<TLinhaListaRecibo> proventos_, descontos_;
    std::vector<std::tuple<int, int, int>> paginas_;
};

}  // namespace pm
