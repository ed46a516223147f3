#include "termination/TMontaReciboRescisaoMTE.h"

#include <algorithm>
#include <optional>

#include "platform/core/Texts.h"
#include "platform/staff/contract/ClasseVerba.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "termination/ClassificacaoReciboRescisao.h"

namespace pm {

namespace {

constexpr const char* kVerbasRescisorias = "VERBAS RESCISÓRIAS";
constexpr const char* kDeducoes = "DEDUÇÕES";
constexpr int kChaveGerada = 1000000;
constexpr int kCelulasProventos = 32, kCelulasDescontos = 18;
const Currency kCem = Currency::FromInteger(100);

bool EntreCampos(const Currency& n, int de) { return n >= Currency::FromInteger(de) && n < Currency::FromInteger(de + 1); }

// The integer part of a field ("115.0003" gives "115").
std::string Inteira(const std::string& c) { return c.substr(0, c.find('.')); }

// The amounts of one stored pay item.
struct TValores {
    Currency provento, desconto, proventoOutros, descontoOutros;
    Currency E() const { return provento - desconto; }
    Currency EI() const { return proventoOutros - descontoOutros; }
    bool TemOutros() const { return !proventoOutros.IsZero() || !descontoOutros.IsZero(); }
};

TValores Valores(const DbRows& itens, size_t i) {
    return {itens.At(i, "BDPROVENTO").AsCurrency(), itens.At(i, "BDDESCONTO").AsCurrency(), itens.At(i, "BDPROVENTOOUTROS").AsCurrency(),
            itens.At(i, "BDDESCONTOOUTROS").AsCurrency()};
}

using TChaveVerba = std::tuple<int, int, int>;  // company, employee, pay item

// The detail lines of each pay item and the absence days of each employee the complements read.
struct TFontesComplemento {
    std::map<TChaveVerba, std::vector<TDadosComplementoRescisao::TDetalhe>> detalhes;
    std::map<std::pair<int, int>, std::vector<TDateTime_VEK>> faltas;

    TFontesComplemento(const TConsultaReciboRescisao& consulta, const TFiltrosReciboRescisao& filtros) {
        const DbRows d = consulta.DetalhesItens(filtros);
        for (size_t i = 0; i < d.rows.size(); ++i)
            detalhes[{d.At(i, "BDCODEMP").AsInt32(), d.At(i, "BDCODCOL").AsInt32(), d.At(i, "BDCODVER").AsInt32()}].push_back(
                {d.At(i, "BDDETALHEFND").AsString(), d.At(i, "BDREFVFND").AsCurrency()});
        const DbRows f = consulta.FaltasItens(filtros);
        for (size_t i = 0; i < f.rows.size(); ++i)
            faltas[{f.At(i, "BDCODEMP").AsInt32(), f.At(i, "BDCODCOL").AsInt32()}].push_back(f.At(i, "BDDATAFAL").AsDate());
    }

    TDadosComplementoRescisao::TLinhaVerba Linha(const DbRows& itens, size_t i) const {
        TDadosComplementoRescisao::TLinhaVerba l;
        l.empresa = itens.At(i, "BDCODEMP").AsInt32();
        l.colaborador = itens.At(i, "BDCODCOL").AsInt32();
        l.verba = itens.At(i, "BDCODVER").AsInt32();
        const std::string classificacao = itens.At(i, "BDCLAVER").AsString();
        l.classeNivel3 = StringToClasseVerbaNivel3(classificacao);
        l.classeNivel4 = StringToClasseVerbaNivel4(classificacao);
        l.BDREFV = itens.At(i, "BDREFV").AsCurrency();
        l.BDREFAUXV = itens.At(i, "BDREFAUXV").AsCurrency();
        l.provento = itens.At(i, "BDPROVENTO").AsCurrency();
        l.desconto = itens.At(i, "BDDESCONTO").AsCurrency();
        l.BDREFHOREMP = itens.At(i, "BDREFHOREMP").AsString();
        l.BDTIPOREFVER = itens.At(i, "BDTIPOREFVER").AsInt32();
        l.BDHORASDIARIASCOL = itens.At(i, "BDHORASDIARIASCOL").AsCurrency();
        if (const DbValue& data = itens.At(i, "BDDATARESCISAO"); !data.IsNull()) l.BDDATARESCISAO = data.AsDate();
        l.BDTIPOCOL = itens.At(i, "BDTIPOCOL").AsInt32();
        l.BDHEVER = itens.At(i, "BDHEVER").AsCurrency();
        if (auto d = detalhes.find({l.empresa, l.colaborador, l.verba}); d != detalhes.end()) l.detalhes = d->second;
        if (auto f = faltas.find({l.empresa, l.colaborador}); f != faltas.end()) l.faltas = f->second;
        return l;
    }
};

}  // namespace

int TMontaReciboRescisaoMTE::fPesquisaClassificacao(const std::string& classificacao) const {
    std::string c = classificacao;
    for (;;) {
        if (auto g = grupos_.find(c); g != grupos_.end()) return g->second.chave;
        const size_t ponto = c.rfind('.');
        if (ponto == std::string::npos) return -1;
        c.erase(ponto);
    }
}

TLinhaReciboRescisao* TMontaReciboRescisaoMTE::Procura(bool desconto, int emp, int col, int chave) {
    const auto l = primeiraLinha_.find({desconto, emp, col, chave});
    if (l == primeiraLinha_.end()) return nullptr;
    return &(desconto ? descontos_ : proventos_)[l->second];
}

void TMontaReciboRescisaoMTE::Acrescenta(bool desconto, TLinhaReciboRescisao linha) {
    auto& linhas = desconto ? descontos_ : proventos_;
    primeiraLinha_.try_emplace({desconto, linha.BDCODEMP, linha.BDCODCOL, linha.BDCHAVECONF}, linhas.size());
    linhas.push_back(std::move(linha));
}

TLinhaReciboRescisao TMontaReciboRescisaoMTE::NovaLinha(int emp, int col, const TGrupo& grupo) const {
    TLinhaReciboRescisao l;
    l.BDCODEMP = emp;
    l.BDCODCOL = col;
    l.BDCHAVECONF = grupo.chave;
    l.BDCOMPLEMENTO = grupo.complemento;
    l.BDDESCRICAO = grupo.descricao;
    std::string g = grupo.classificacao;
    std::replace(g.begin(), g.end(), ',', '.');
    l.BDCLASSIFICACAO = g;
    l.BDORCLA = GetMontaClassificacao(g);
    l.BDORDEMCLASS = GetMontaClassificacaoCurr(g);
    return l;
}

void TMontaReciboRescisaoMTE::Semeia(const TFiltrosReciboRescisao& filtros) {
    // Only the terminations of the chosen competences: one line per group of each of them.
    const DbRows semeadas = consulta_.LinhasSemeadas(filtros, opcoes_.modelo1057);
    for (size_t i = 0; i < semeadas.rows.size(); ++i) {
        TLinhaReciboRescisao l;
        l.BDCODEMP = semeadas.At(i, "BDCODEMP").AsInt32();
        l.BDCODCOL = semeadas.At(i, "BDCODCOL").AsInt32();
        l.BDCHAVECONF = semeadas.At(i, "BDCHAVECONF").AsInt32();
        l.BDCLASSIFICACAO = semeadas.At(i, "BDCLASSIFICACAO").AsString();
        l.BDORDEMCLASS = OrdemClassificacao(l.BDCLASSIFICACAO);
        const bool desconto = l.BDORDEMCLASS >= kCem;
        l.BDTIPOVERBA = desconto ? kDeducoes : kVerbasRescisorias;
        l.BDDESCRICAO = semeadas.At(i, "BDDESCRICAO").AsString();
        l.BDIMPZERADO = ToUpper(semeadas.At(i, "BDIMPZERADO").AsString()) == "TRUE";
        l.BDCOMPLEMENTO = semeadas.At(i, "BDCOMPLEMENTO").AsString();
        if (opcoes_.modelo1057) l.BDORCLA = GetMontaClassificacao(l.BDCLASSIFICACAO);
        Acrescenta(opcoes_.modelo1057 && desconto, std::move(l));
    }
}

bool TMontaReciboRescisaoMTE::pMontaDaoEventosMTE(const TFiltrosReciboRescisao& filtros, const TOpcoes& opcoes) {
    opcoes_ = opcoes;
    proventos_.clear();
    descontos_.clear();
    liquidos_.clear();
    primeiraLinha_.clear();
    contadorDescontos_.clear();
    contadorHorasExtras_.clear();
    grupos_.clear();

    Semeia(filtros);
    const DbRows configuradas = consulta_.SelectVerbasConfiguradas();
    for (size_t i = 0; i < configuradas.rows.size(); ++i) {
        TGrupo g;
        g.chave = configuradas.At(i, "BDCHAVECONF").AsInt32();
        g.classificacao = configuradas.At(i, "BDCLASSIFICACAO").AsString();
        g.descricao = configuradas.At(i, "BDDESCRICAO").AsString();
        g.complemento = configuradas.At(i, "BDCOMPLEMENTO").AsString();
        g.ordem = OrdemClassificacao(g.classificacao);
        grupos_.try_emplace(configuradas.At(i, "BDCLAVER").AsString(), std::move(g));
    }
    std::map<int, const TGrupo*> porChave;
    for (const auto& [clave, g] : grupos_) porChave.try_emplace(g.chave, &g);

    TDadosComplementoRescisao* complementos = opcoes_.complementos;
    std::optional<TFontesComplemento> fontes;
    if (complementos != nullptr) {
        complementos->Limpa();
        fontes.emplace(consulta_, filtros);
    }
    const DbRows itens = consulta_.ItensRecibo(filtros);
    bool dados = !itens.rows.empty();
    for (size_t i = 0; i < itens.rows.size(); ++i) {
        const TValores v = Valores(itens, i);
        if (!opcoes_.verbasInformativas && (v.proventoOutros > Currency() || v.descontoOutros > Currency())) continue;
        const int emp = itens.At(i, "BDCODEMP").AsInt32(), col = itens.At(i, "BDCODCOL").AsInt32();
        liquidos_[{emp, col}] += v.E();
        const DbValue& codigo = itens.At(i, "BDCODVER");
        std::optional<TDadosComplementoRescisao::TLinhaVerba> linhaComplemento;
        if (fontes && !codigo.IsNull()) {
            linhaComplemento = fontes->Linha(itens, i);
            complementos->RegistraOutros(*linhaComplemento, opcoes_.complemento);
        }
        const int chave = codigo.IsNull() ? -1 : fPesquisaClassificacao(itens.At(i, "BDCLAVER").AsString());
        if (chave < 1) {
            if (!codigo.IsNull()) {
                // Counted in the net but printed on no line: the totals then differ from the net.
                if (!opcoes_.reciboEmBranco)
                    inconsistencias_.Add_Atencao("A verba " + std::to_string(codigo.AsInt32()) + " - " +
                                                 itens.At(i, "BDDESCVER").AsString() +
                                                 " não está configurada para este recibo de rescisão! Seu valor de " +
                                                 v.E().ToString(2) + " entra no líquido e em nenhum total.");
            } else if (itens.rows.size() > 1) {
                inconsistencias_.Add_Erro("O colaborador " + std::to_string(col) + " - " + itens.At(i, "BDNOMCOL").AsString() +
                                          ", da empresa " + std::to_string(emp) + " - " + itens.At(i, "BDNOMEMP").AsString() +
                                          " não possui rescisão calculada!");
            } else {
                dados = false;
            }
            continue;
        }
        const TGrupo& grupo = *porChave.at(chave);
        if (linhaComplemento) complementos->RegistraVerbaDoGrupo(*linhaComplemento, chave);
        if (opcoes_.modelo1057)
            Coloca1057(itens, i, grupo);
        else
            Coloca1621(itens, i, grupo);
    }
    if (opcoes_.modelo1057) {
        CompletaProventos();
        CompletaDescontos();
    } else {
        std::stable_sort(proventos_.begin(), proventos_.end(), [](const auto& a, const auto& b) {
            return std::tie(a.BDCODEMP, a.BDCODCOL, a.BDORDEMCLASS) < std::tie(b.BDCODEMP, b.BDCODCOL, b.BDORDEMCLASS);
        });
        // What neither has a value nor is printed when zero is no line of the receipt.
        std::erase_if(proventos_, [](const auto& l) { return l.BDVALOR.IsZero() && !l.BDIMPZERADO; });
    }
    primeiraLinha_.clear();
    return dados;
}

void TMontaReciboRescisaoMTE::Coloca1621(const DbRows& itens, size_t i, const TGrupo& grupo) {
    const int emp = itens.At(i, "BDCODEMP").AsInt32(), col = itens.At(i, "BDCODCOL").AsInt32();
    const TValores v = Valores(itens, i);
    TLinhaReciboRescisao* linha = Procura(false, emp, col, grupo.chave);
    if (linha == nullptr) {
        // A group without its line would lose the item from the receipt's lines: said, not dropped.
        inconsistencias_.Add_Atencao("A verba " + std::to_string(itens.At(i, "BDCODVER").AsInt32()) + " - " +
                                     itens.At(i, "BDDESCVER").AsString() + " do grupo " + grupo.descricao +
                                     " não tem linha neste recibo de rescisão! Seu valor de " + v.E().ToString(2) +
                                     " entra no líquido e em nenhum total.");
        return;
    }
    if (linha->BDORDEMCLASS >= kCem)
        linha->BDVALOR += v.TemOutros() ? -v.EI() : -v.E();
    else
        linha->BDVALOR += v.TemOutros() ? v.EI() : v.E();
    linha->BDCODTIPOVER = itens.At(i, "BDTIPOCODVER").AsInt32();
}

void TMontaReciboRescisaoMTE::Coloca1057(const DbRows& itens, size_t i, const TGrupo& grupo) {
    const int emp = itens.At(i, "BDCODEMP").AsInt32(), col = itens.At(i, "BDCODCOL").AsInt32();
    const int codVer = itens.At(i, "BDCODVER").AsInt32();
    const TValores v = Valores(itens, i);
    const DbValue& tipoValor = itens.At(i, "BDTIPOCODVER");
    const int T = tipoValor.IsNull() ? -1 : tipoValor.AsInt32();
    const Currency TE = (T == 0 || T == 1) ? v.E()
                                           : (v.proventoOutros > Currency() ? v.proventoOutros : Currency()) -
                                                 (v.descontoOutros > Currency() ? v.descontoOutros : Currency());
    const Currency& N = grupo.ordem;
    auto nova = [&](bool desconto) {
        TLinhaReciboRescisao l = NovaLinha(emp, col, grupo);
        l.BDTIPOVERBA = desconto ? kDeducoes : kVerbasRescisorias;
        return l;
    };
    // The group's line takes the item: its description, complement and kind of the group's.
    auto assume = [&](TLinhaReciboRescisao& l) {
        l.BDDESCRICAO = grupo.descricao;
        l.BDIMPZERADO = false;
        l.BDCOMPLEMENTO = grupo.complemento;
        l.BDDESTACATOTAL = false;
        l.BDCODTIPOVER = T;
    };
    if (EntreCampos(N, 95)) {  // other earnings, one line each
        if (TLinhaReciboRescisao* l = Procura(false, emp, col, grupo.chave)) {
            assume(*l);
            l->BDVALOR += !v.proventoOutros.IsZero() ? v.EI() : v.E();
        } else if (!v.provento.IsZero() || !v.proventoOutros.IsZero()) {
            TLinhaReciboRescisao n = nova(false);
            n.BDCODVER = codVer;
            n.BDDESCRICAO = itens.At(i, "BDDESCVER").AsString();
            n.BDVALOR = !v.proventoOutros.IsZero() ? v.EI() : v.E();
            n.BDCODTIPOVER = T;
            Acrescenta(false, std::move(n));
        }
    } else if (EntreCampos(N, 115)) {  // other deductions, one line each
        int& contador = contadorDescontos_.try_emplace({emp, col}, 1).first->second;
        TLinhaReciboRescisao* l = (contador == 1 || N > Currency::FromInteger(115)) ? Procura(true, emp, col, grupo.chave) : nullptr;
        if (l != nullptr) {
            assume(*l);
            l->BDVALOR -= TE;
            ++contador;
        } else if (!v.desconto.IsZero() || !v.descontoOutros.IsZero()) {
            TLinhaReciboRescisao n = nova(true);
            n.BDCODVER = codVer;
            n.BDDESCRICAO = itens.At(i, "BDDESCVER").AsString();
            n.BDCODTIPOVER = T;
            n.BDVALOR = -TE;
            Acrescenta(true, std::move(n));
            ++contador;
        }
    } else if (EntreCampos(N, 56)) {  // overtime, one line per overtime pay item
        int& contador = contadorHorasExtras_.try_emplace({emp, col}, 1).first->second;
        TLinhaReciboRescisao* l = contador == 1 ? Procura(false, emp, col, grupo.chave) : nullptr;
        if (l != nullptr) {
            assume(*l);
            l->BDCODVER = codVer;
            l->BDTIPOVERBA = kVerbasRescisorias;
            l->BDVALOR += TE;
            ++contador;
        } else if (!v.provento.IsZero()) {
            TLinhaReciboRescisao n = nova(false);
            n.BDCODVER = codVer;
            n.BDCLASSIFICACAO = "56." + std::to_string(contador);
            n.BDORCLA = GetMontaClassificacao(n.BDCLASSIFICACAO);
            n.BDORDEMCLASS = GetMontaClassificacaoCurr(n.BDCLASSIFICACAO);
            n.BDVALOR = v.E();
            n.BDCODTIPOVER = T;
            Acrescenta(false, std::move(n));
            ++contador;
        }
    } else {
        const bool informativa = v.proventoOutros > Currency() || v.descontoOutros > Currency();
        if (TLinhaReciboRescisao* l = Procura(false, emp, col, grupo.chave)) {
            l->BDVALOR += informativa ? v.EI() : v.E();
        } else if (TLinhaReciboRescisao* d = Procura(true, emp, col, grupo.chave)) {
            d->BDVALOR -= informativa ? v.EI() : v.E();
        } else if (!v.provento.IsZero() || !v.desconto.IsZero() || v.TemOutros()) {
            const bool desconto = N >= kCem;
            TLinhaReciboRescisao n = nova(desconto);
            n.BDCLASSIFICACAO = grupo.classificacao;
            n.BDORCLA = GetMontaClassificacao(grupo.classificacao);
            n.BDORDEMCLASS = N;
            if (desconto) {
                n.BDVALOR = v.desconto - v.provento;
            } else {
                n.BDVALOR = v.TemOutros() ? v.EI() : v.E();
                n.BDCODTIPOVER = T;
            }
            Acrescenta(desconto, std::move(n));
        }
    }
}

namespace {

void OrdenaPorCampo(std::vector<TLinhaReciboRescisao>& linhas) {
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
        return std::tie(a.BDCODEMP, a.BDCODCOL, a.BDORCLA) < std::tie(b.BDCODEMP, b.BDCODCOL, b.BDORCLA);
    });
}

// A line the layout adds: blank (no description, zero) or a total.
TLinhaReciboRescisao Gerada(const TLinhaReciboRescisao& de, int k, const std::string& codigo, const char* tipo,
                            std::string descricao = {}, Currency valor = {}) {
    TLinhaReciboRescisao l;
    l.BDCODEMP = de.BDCODEMP;
    l.BDCODCOL = de.BDCODCOL;
    l.BDCHAVECONF = kChaveGerada + k;
    l.BDCLASSIFICACAO = codigo;
    l.BDORCLA = GetMontaClassificacao(codigo);
    l.BDORDEMCLASS = OrdemClassificacao(codigo);
    l.BDTIPOVERBA = tipo;
    l.BDDESCRICAO = std::move(descricao);
    l.BDIMPZERADO = true;
    l.BDVALOR = valor;
    l.BDDESTACATOTAL = true;
    return l;
}

// The lines of one employee after another: [inicio, fim) of each.
template <typename F>
void PorColaborador(const std::vector<TLinhaReciboRescisao>& linhas, F&& cada) {
    for (size_t inicio = 0; inicio < linhas.size();) {
        size_t fim = inicio;
        while (fim < linhas.size() && linhas[fim].BDCODEMP == linhas[inicio].BDCODEMP &&
               linhas[fim].BDCODCOL == linhas[inicio].BDCODCOL)
            ++fim;
        cada(inicio, fim, fim == linhas.size());
        inicio = fim;
    }
}

}  // namespace

void TMontaReciboRescisaoMTE::CompletaProventos() {
    OrdenaPorCampo(proventos_);
    std::vector<TLinhaReciboRescisao> geradas;
    PorColaborador(proventos_, [&](size_t inicio, size_t fim, bool) {
        const TLinhaReciboRescisao& primeira = proventos_[inicio];
        Currency total;
        for (size_t j = inicio; j < fim; ++j) total += proventos_[j].BDVALOR;
        int k = 0;
        for (size_t n = fim - inicio; n % kCelulasProventos != 0; ++n)
            geradas.push_back(Gerada(primeira, ++k, "98.9999", kVerbasRescisorias));
        geradas.push_back(Gerada(primeira, ++k, "99.9999", kVerbasRescisorias, "TOTAL BRUTO", total));
    });
    for (auto& l : geradas) proventos_.push_back(std::move(l));
    OrdenaPorCampo(proventos_);
}

void TMontaReciboRescisaoMTE::CompletaDescontos() {
    OrdenaPorCampo(descontos_);
    std::vector<TLinhaReciboRescisao> geradas;
    PorColaborador(descontos_, [&](size_t inicio, size_t fim, bool ultimo) {
        const TLinhaReciboRescisao& primeira = descontos_[inicio];
        const TChave chave{primeira.BDCODEMP, primeira.BDCODCOL};
        const size_t n = fim - inicio;
        Currency total;
        for (size_t j = inicio; j < fim; ++j) total += descontos_[j].BDVALOR;
        const std::string L = descontos_[fim - 1].BDCLASSIFICACAO;
        int k = 0;
        size_t c = n % kCelulasDescontos;
        // The codes of the added lines sort them after the employee's own, before the next employee's.
        std::string atual = L;
        auto proximo = [&] { return atual = IncChaveAtu(atual); };
        if (c == 15 || c == 16) {
            std::string F = descontos_[fim - c + 13].BDCLASSIFICACAO;
            if (F.find('.') == std::string::npos) F += ".0001";
            TLinhaReciboRescisao t = Gerada(primeira, ++k, F, kDeducoes, "TOTAL DEDUÇÕES", total);
            t.BDORCLA = GetMontaClassificacao(F) + "1";
            geradas.push_back(std::move(t));
            ++c;
        } else {
            const std::string inteira = Inteira(L);
            for (; c < 14; ++c)
                geradas.push_back(Gerada(primeira, ++k, ultimo ? proximo() : inteira + ".9998", kDeducoes));
            if (ultimo) proximo();
            geradas.push_back(
                Gerada(primeira, ++k, ultimo ? proximo() : inteira + ".9999", kDeducoes, "TOTAL DEDUÇÕES", total));
            ++c;
        }
        atual = "120";
        for (; c < 17; ++c) geradas.push_back(Gerada(primeira, ++k, ultimo ? proximo() : "117.9998", kDeducoes));
        const auto liquido = liquidos_.find(chave);
        geradas.push_back(Gerada(primeira, ++k, ultimo ? proximo() : "118.9999", kDeducoes, "VALOR LÍQUIDO",
                                 liquido == liquidos_.end() ? Currency() : liquido->second));
    });
    for (auto& l : geradas) descontos_.push_back(std::move(l));
    OrdenaPorCampo(descontos_);
}

}  // namespace pm
