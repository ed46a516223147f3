#include "termination/TMontaListasReciboRescisao.h"

#include <algorithm>
#include <map>

#include "platform/core/Texts.h"

namespace pm {

namespace {

// The classes (level 4) of the one-third vacation premium: of the vacation, of the termination's
// due, double and proportional periods, of the 13th-salary payroll's vacation and bonus, and of
// the intermittent contract.
constexpr std::string_view kClassesUmTerco[] = {"0.800.0.1", "0.900.2.1", "0.900.2.3", "0.900.2.5",
                                                "6.001.0.2", "6.001.0.4", "6.002.0.1", "0.003.0.1"};

// Pages of 14 rows, numbered again from 1 for each employee.
void Pagina(std::vector<TLinhaListaRecibo>& linhas) {
    int n = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (i > 0 && (linhas[i].BDCODEMP != linhas[i - 1].BDCODEMP || linhas[i].BDCODCOL != linhas[i - 1].BDCODCOL))
            n = 0;
        linhas[i].BDFLAG = n / TMontaListasReciboRescisao::kLinhasPagina + 1;
        ++n;
    }
}

}  // namespace

bool TMontaListasReciboRescisao::IsVerbaUmTerco(std::string_view c) {
    return std::any_of(std::begin(kClassesUmTerco), std::end(kClassesUmTerco), [&](std::string_view classe) {
        return c.substr(0, classe.size()) == classe && (c.size() == classe.size() || c[classe.size()] == '.');
    });
}

std::string TMontaListasReciboRescisao::DescricaoUmTerco(std::string_view descricao, std::string_view classificacao,
                                                         Currency refAux) {
    // The share cut to two decimals: 33,339 is still the third.
    const Currency p = Currency::FromRaw(refAux.Raw() / 100 * 100);
    if (!IsVerbaUmTerco(classificacao) || p.IsZero() || p == Currency::Parse("33,33")) return std::string(descricao);
    return ReplaceAll(descricao, "1/3", p.ToString(2) + "%");
}

std::vector<TLinhaListaRecibo> TMontaListasReciboRescisao::Le(const TFiltrosReciboRescisao& f, bool descontos,
                                                             bool informativas) const {
    const DbRows rows = consulta_.ItensLista(f, descontos, informativas);
    std::vector<TLinhaListaRecibo> linhas;
    linhas.reserve(rows.rows.size());
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        TLinhaListaRecibo l;
        l.BDCODEMP = rows.At(i, "BDCODEMP").AsInt32();
        l.BDCODCOL = rows.At(i, "BDCODCOL").AsInt32();
        l.BDNOMCOL = rows.At(i, "BDNOMCOL").AsString();
        l.BDCLAVER = rows.At(i, "BDCLAVER").AsString();
        l.BDORDEMVER = rows.At(i, "BDORDEMVER").AsInt32();
        l.BDCODVER = rows.At(i, "BDCODVER").AsInt32();
        l.BDREFV = rows.At(i, "BDREFV").AsCurrency();
        l.BDREFAUXV = rows.At(i, "BDREFAUXV").AsCurrency();
        l.BDDESCVER = DescricaoUmTerco(rows.At(i, "BDDESCVER").AsString(), l.BDCLAVER, l.BDREFAUXV);
        l.BDDESCREDVER = DescricaoUmTerco(rows.At(i, "BDDESCREDVER").AsString(), l.BDCLAVER, l.BDREFAUXV);
        l.BDPROVENTO = rows.At(i, "BDPROVENTO").AsCurrency();
        l.BDPROVENTOOUTROS = rows.At(i, "BDPROVENTOOUTROS").AsCurrency();
        l.desconto = descontos;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void TMontaListasReciboRescisao::pMontaClientProvDesc(const TFiltrosReciboRescisao& f, bool formularioBranco,
                                                      bool verbasInformativas) {
    descontos_ = Le(f, true, verbasInformativas);
    proventos_ = Le(f, false, verbasInformativas);
    paginas_.clear();
    if (!formularioBranco) {
        // Earnings and deductions of each employee together, by classification and print order.
        Pagina(proventos_);
        Pagina(descontos_);
        std::vector<TLinhaListaRecibo> todas = std::move(proventos_);
        todas.insert(todas.end(), descontos_.begin(), descontos_.end());
        const bool porNome = f.ordemAlfabetica;
        static const std::string kSemNome;
        std::stable_sort(todas.begin(), todas.end(), [porNome](const auto& a, const auto& b) {
            const std::string& na = porNome ? a.BDNOMCOL : kSemNome;
            const std::string& nb = porNome ? b.BDNOMCOL : kSemNome;
            return std::tie(a.BDCODEMP, na, a.BDCODCOL, a.BDCLAVER, a.BDORDEMVER) <
                   std::tie(b.BDCODEMP, nb, b.BDCODCOL, b.BDCLAVER, b.BDORDEMVER);
        });
        proventos_ = std::move(todas);
        descontos_.clear();
        return;
    }
    int q = 0;
    for (const auto& l : proventos_) q = std::max(q, l.BDORDEMVER);
    std::map<std::pair<int, int>, int> nDescontos, nProventos;
    for (const auto& l : descontos_) ++nDescontos[{l.BDCODEMP, l.BDCODCOL}];
    for (const auto& l : proventos_) ++nProventos[{l.BDCODEMP, l.BDCODCOL}];
    // The blank earning rows of an employee go right after his own, on his pages.
    std::vector<TLinhaListaRecibo> proventos;
    proventos.reserve(proventos_.size());
    auto brancos = [&](int emp, int col, const std::string& nome) {
        const int faltam = nDescontos[{emp, col}] - nProventos[{emp, col}];
        for (int k = 1; k <= faltam; ++k) {
            TLinhaListaRecibo b;
            b.BDCODEMP = emp;
            b.BDCODCOL = col;
            b.BDNOMCOL = nome;
            b.BDORDEMVER = q + k;
            proventos.push_back(std::move(b));
        }
        nProventos[{emp, col}] = std::max(nProventos[{emp, col}], nDescontos[{emp, col}]);
    };
    for (size_t i = 0; i < proventos_.size(); ++i) {
        proventos.push_back(proventos_[i]);
        const bool ultima = i + 1 == proventos_.size() || proventos_[i + 1].BDCODEMP != proventos_[i].BDCODEMP ||
                            proventos_[i + 1].BDCODCOL != proventos_[i].BDCODCOL;
        if (ultima) brancos(proventos_[i].BDCODEMP, proventos_[i].BDCODCOL, proventos_[i].BDNOMCOL);
    }
    // An employee with deductions only: his earnings column is all blank rows.
    for (const auto& l : descontos_)
        if (nProventos[{l.BDCODEMP, l.BDCODCOL}] == 0) brancos(l.BDCODEMP, l.BDCODCOL, l.BDNOMCOL);
    proventos_ = std::move(proventos);
    Pagina(proventos_);
    Pagina(descontos_);
    std::map<std::pair<int, int>, int> ultimaPagina;
    for (const auto* lado : {&proventos_, &descontos_})
        for (const auto& l : *lado) {
            int& p = ultimaPagina[{l.BDCODEMP, l.BDCODCOL}];
            p = std::max(p, l.BDFLAG);
        }
    for (const auto& [chave, ultima] : ultimaPagina)
        for (int p = 1; p <= ultima; ++p) paginas_.emplace_back(chave.first, chave.second, p);
}

}  // namespace pm
