/*
 * Compares, worker by worker, the FGTS computed by Zorel with that of FGTS Digital and lays the
 * result out as a tree of nodes and numbered report lines. CarregaConsulta runs the query and
 * pMontaEstabelecimento groups its rows into establishments holding workers and running totals.
 * MostraConsulta then turns these into lines, so it needs CarregaConsulta to have run before it.
 * Each tree node owns the lines that carry its number, and FLinha is the shared counter that
 * orders them within the node.
 */
#include "obligations/monthly/TRelatorio.h"

#include <algorithm>

#include "platform/core/CpfCnpj.h"
#include "platform/core/RoundingRule.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm::fgtsdigital {

namespace {

// These three groups decide which total by kind of worker a row feeds. A category outside them
// enters none of those totals, though it still counts in the establishment's other sums.
constexpr int kCategColab[] = {101, 102, 105, 106, 111, 301, 302, 303, 304, 306, 307, 309, 310, 312};
constexpr int kAprendiz = 103;
constexpr int kCategContr[] = {201, 202, 721, 723};

bool Em(int categoria, const auto& lista) { return std::find(std::begin(lista), std::end(lista), categoria) != std::end(lista); }

Currency Dinheiro(const DbRows& rows, size_t linha, const char* coluna) { return rows.At(linha, coluna).AsCurrency(); }

// The kind of a row by its own differences.
TSetTipoLinha TipoDiferenca(const TParFGTS& par) {
    // Base and amount are tested apart, so equal amounts on different bases still mark a
    // difference. On a total row, opposite differences of two workers can cancel out and leave it
    // normal.
    return (!par.DiferencaBase().IsZero() || !par.DiferencaValor().IsZero()) ? TSetTipoLinha{TTipoLinha::tlDifference}
                                                                           : TSetTipoLinha{TTipoLinha::tlNormal};
}

// Two free columns, then base and amount of Zorel, of FGTS Digital and of the difference. The
// headings written by AddTotal follow this same order, so both must change together.
std::array<std::string, 8> Campos(const std::string& c1, const std::string& c2, const TParFGTS& par) {
    return {c1,
            c2,
            TRelatorio::Valor(par.baseZorel),
            TRelatorio::Valor(par.valorZorel),
            TRelatorio::Valor(par.baseDigital),
            TRelatorio::Valor(par.valorDigital),
            TRelatorio::Valor(par.DiferencaBase()),
            TRelatorio::Valor(par.DiferencaValor())};
}

// The 13th has no row of its own in the report: it is shown within the monthly figures, for
// workers and totals alike.
TParFGTS MensalComDecimo(const TParFGTS& mensal, const TParFGTS& decimo) {
    TParFGTS soma = mensal;
    soma += decimo;
    return soma;
}

}  // namespace

// Adds up amounts and counts only; the code, name and CNPJ of the receiver stay as they were, and
// the workers are not merged.
void TEstabelecimento::Soma(const TEstabelecimento& o) {
    FMensal += o.FMensal;
    FRescisoria += o.FRescisoria;
    FIndenizado += o.FIndenizado;
    FDecTer += o.FDecTer;
    FMulta40 += o.FMulta40;
    FValorTotalColabDig += o.FValorTotalColabDig;
    FValorTotalAprenDig += o.FValorTotalAprenDig;
    FValorTotalContrDig += o.FValorTotalContrDig;
    FValorTotalColabZorel += o.FValorTotalColabZorel;
    FValorTotalAprenZorel += o.FValorTotalAprenZorel;
    FValorTotalContrZorel += o.FValorTotalContrZorel;
    FQuantColabZorel += o.FQuantColabZorel;
    FQuantColabDigital += o.FQuantColabDigital;
}

// The register of inconsistencies may be null, in which case nothing is reported to it.
TRelatorio::TRelatorio(DbContext& db, int codEmp, int codCol, int competencia, int ordem, bool puxaFilial, bool anual,
                       TInconsistencias_VEK* inconsistencias, bool imprimeSomenteDiferencas)
    : db_(db),
      FInconsistencias(inconsistencias),
      FCodEmp(codEmp),
      FCodCol(codCol),
      FCompRef(competencia),
      FOrdem(ordem),
      FPuxaFilial(puxaFilial),
      FAnual(anual),
      FImprimeSomenteDiferencas(imprimeSomenteDiferencas) {}

// Replaces whatever an earlier call loaded. The filter on differences is applied by the query, so
// the totals of such a report cover just the workers it lists.
void TRelatorio::CarregaConsulta() {
    FEstabelecimento.clear();
    FOrdemEstab.clear();
    static const char* const kOrdens[] = {"Q.BDNOMECOL", "Q.BDCPFCOL", "Q.BDCODCOL, Q.BDNOMECOL"};
    // An order out of range falls to the nearest valid one: -1 sorts by name and 5 by employee
    // code. The text comes from the fixed list above, since a column name cannot be bound as a
    // parameter.
    const char* ordem = kOrdens[std::clamp(FOrdem, 0, 2)];
    // Every worker with an amount on either side: one who differs only in the indemnity items or
    // the fine is a difference too.
    const std::string sql =
        std::string("select * from SP_FGTS_DIGITAL_COMP(?, ?, ?, ?, ?) Q where (Q.BDBASE_FGTS_ZOREL <> 0 or "
                    "Q.BDBASE_FGTS_ZOREL_RES <> 0 or Q.BDBASE_FGTS_ZOREL_13 <> 0 or Q.BDBASE_FGTS_ZOREL_IND <> 0 or "
                    "Q.BDBASE_FGTS_DIGITAL <> 0 or Q.BDBASE_FGTS_DIGITAL_RES <> 0 or Q.BDBASE_FGTS_DIGITAL_13 <> 0 or "
                    "Q.BDBASE_FGTS_DIGITAL_IND <> 0 or Q.BDVALOR_FGTS_ZOREL <> 0 or Q.BDVALOR_FGTS_ZOREL_RES <> 0 or "
                    "Q.BDVALOR_FGTS_ZOREL_13 <> 0 or Q.BDVALOR_FGTS_ZOREL_IND <> 0 or Q.BDVALOR_FGTS_DIGITAL <> 0 or "
                    "Q.BDVALOR_FGTS_DIGITAL_RES <> 0 or Q.BDVALOR_FGTS_DIGITAL_13 <> 0 or Q.BDVALOR_FGTS_DIGITAL_IND <> 0 "
                    "or Q.BDBASE_MULTA_ZOREL <> 0 or Q.BDBASE_MULTA_FD <> 0 or Q.BDVALOR_MULTA_ZOREL <> 0 or "
                    "Q.BDVALOR_MULTA_FD <> 0) ") +
        (FImprimeSomenteDiferencas ? "and Q.BDEXISTEDIFERENCA > 0 " : "") + "order by Q.BDCODEMP, Q.BDCODFILIAL, " + ordem;
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    FClientEstabelecimento = t.Query(sql, {FCodEmp, FCodCol, FCompRef, FPuxaFilial, FAnual});
    pMontaEstabelecimento();
}

// Relies on the query's order by company and branch: a new establishment starts whenever the
// branch code changes, so the rows of a branch must come together.
void TRelatorio::pMontaEstabelecimento() {
    const DbRows& q = FClientEstabelecimento;
    TEstabelecimento* atual = nullptr;
    int filialAnterior = -1;
    for (size_t i = 0; i < q.rows.size(); ++i) {
        const int filial = q.At(i, "BDCODFILIAL").AsInt32();
        if (atual == nullptr || filial != filialAnterior) {
            auto novo = std::make_unique<TEstabelecimento>();
            novo->FCodEmpresa = q.At(i, "BDCODEMP").AsInt32();
            novo->FCodFilial = filial;
            novo->FNrInscricao = q.At(i, "BDCNPJEMP").AsString();
            novo->FNome = q.At(i, "BDNOMEMP").AsString();
            novo->FNomeMatriz = q.At(i, "BDNOME_MATRIZ").AsString();
            novo->FCompRef = q.At(i, "BDCOMP").AsString();
            // The map is keyed by the bare CNPJ, which also gives MostraConsulta its sort order.
            std::string chave = StripDocumentMask(novo->FNrInscricao);
            if (FEstabelecimento.count(chave) != 0) {
                // Two establishments under the same CNPJ: both are compared, and the register is told.
                const TEstabelecimento& outro = *FEstabelecimento.at(chave);
                if (FInconsistencias != nullptr)
                    FInconsistencias->Add_Atencao("Os estabelecimentos " + std::to_string(outro.FCodFilial) + " - " +
                                                  outro.FNome + " e " + std::to_string(filial) + " - " + novo->FNome +
                                                  " têm o mesmo CNPJ " + novo->FNrInscricao +
                                                  ". Verifique o cadastro de empresas.");
                // The branch code makes the key unique, so the second establishment does not
                // replace the first: branch 7 is kept under the CNPJ followed by "#7".
                chave += "#" + std::to_string(filial);
            }
            // The plain pointer is taken before ownership passes to the map; the object itself
            // does not move, so it stays valid for the rows that follow.
            atual = novo.get();
            FEstabelecimento[chave] = std::move(novo);
            FOrdemEstab.push_back(chave);
            filialAnterior = filial;
        }
        auto c = std::make_unique<TColaborador>();
        c->FCodEmpresa = atual->FCodEmpresa;
        c->FCodCol = q.At(i, "BDCODCOL").AsInt32();
        c->FNomeCol = q.At(i, "BDNOMECOL").AsString();
        c->FCPFCol = q.At(i, "BDCPFCOL").AsString();
        c->FMatCol = q.At(i, "BDMATCOL").AsString();
        // The leading "0" lets an empty category read as 0 instead of throwing, and leaves others
        // unchanged: "0101" is still 101.
        c->FCategoria = std::stoi("0" + q.At(i, "BDCATEGORIA").AsString());
        // The key is the row's position, not the employee code, so several rows with the same
        // code, such as 0 for workers not registered, stay apart.
        c->FChave = std::to_string(i + 1);
        c->FCalcFGTSMesAnt = q.At(i, "BDCALCFGTSMESANT").AsString() == "TRUE";
        // The Zorel columns differ only by suffix, while the FGTS Digital names are passed whole.
        // The values follow the member order of TParFGTS: both bases first, then both amounts,
        // Zorel before Digital in each.
        auto par = [&](const std::string& sufixo, const char* baseFd, const char* valorFd) {
            return TParFGTS{Dinheiro(q, i, ("BDBASE_FGTS_ZOREL" + sufixo).c_str()), Dinheiro(q, i, baseFd),
                            Dinheiro(q, i, ("BDVALOR_FGTS_ZOREL" + sufixo).c_str()), Dinheiro(q, i, valorFd)};
        };
        c->FMensal = par("", "BDBASE_FGTS_DIGITAL", "BDVALOR_FGTS_DIGITAL");
        c->FRescisoria = par("_RES", "BDBASE_FGTS_DIGITAL_RES", "BDVALOR_FGTS_DIGITAL_RES");
        c->FIndenizado = par("_IND", "BDBASE_FGTS_DIGITAL_IND", "BDVALOR_FGTS_DIGITAL_IND");
        c->FDecTer = par("_13", "BDBASE_FGTS_DIGITAL_13", "BDVALOR_FGTS_DIGITAL_13");
        c->FMulta40 = TParFGTS{Dinheiro(q, i, "BDBASE_MULTA_ZOREL"), Dinheiro(q, i, "BDBASE_MULTA_FD"),
                               Dinheiro(q, i, "BDVALOR_MULTA_ZOREL"), Dinheiro(q, i, "BDVALOR_MULTA_FD")};

        // The establishment's totals grow with each row, so showing the report needs no second
        // pass over the workers.
        TEstabelecimento& e = *atual;
        e.FMensal += c->FMensal;
        e.FRescisoria += c->FRescisoria;
        e.FIndenizado += c->FIndenizado;
        e.FDecTer += c->FDecTer;
        e.FMulta40 += c->FMulta40;
        // A row counts on a side when its monthly, termination and fine bases there add up to more
        // than zero. One with just a 13th or an indemnity base is not counted, and the two counts
        // can differ.
        if ((c->FMensal.baseDigital + c->FRescisoria.baseDigital + c->FMulta40.baseDigital) > Currency()) ++e.FQuantColabDigital;
        if ((c->FMensal.baseZorel + c->FRescisoria.baseZorel + c->FMulta40.baseZorel) > Currency()) ++e.FQuantColabZorel;
        // The totals by kind of worker take in the monthly, termination and 13th amounts but
        // neither the indemnity nor the fine, so they need not add up to the "Total Geral".
        const Currency zorel = c->FMensal.valorZorel + c->FRescisoria.valorZorel + c->FDecTer.valorZorel;
        const Currency digital = c->FMensal.valorDigital + c->FRescisoria.valorDigital + c->FDecTer.valorDigital;
        if (Em(c->FCategoria, kCategColab)) {
            e.FValorTotalColabZorel += zorel;
            e.FValorTotalColabDig += digital;
        } else if (c->FCategoria == kAprendiz) {
            e.FValorTotalAprenZorel += zorel;
            e.FValorTotalAprenDig += digital;
        } else if (Em(c->FCategoria, kCategContr)) {
            e.FValorTotalContrZorel += zorel;
            e.FValorTotalContrDig += digital;
        }
        // The key is copied out because the worker is about to be moved into the map.
        // FOrdemColaborador keeps the query's order for the display.
        const std::string chave = c->FChave;
        e.FOrdemColaborador.push_back(chave);
        e.FColaborador[chave] = std::move(c);
    }
}

// Rebuilds both outputs from the loaded data. A company's node carries totals alone; an
// establishment's node carries its workers followed by totals.
void TRelatorio::MostraConsulta(std::vector<TNoRelatorio>& arvore, std::vector<TLinhaRelatorio>& linhas) {
    arvore.clear();
    linhas.clear();
    // A copy is sorted, which leaves the stored query order untouched.
    std::vector<std::string> ordem = FOrdemEstab;
    std::sort(ordem.begin(), ordem.end());  // establishments by their CNPJ digits
    // Companies in the order their first establishment comes.
    int empresaAnterior = -1;
    for (const std::string& chave : ordem) {
        const TEstabelecimento& e = *FEstabelecimento.at(chave);
        if (e.FCodEmpresa != empresaAnterior) {
            arvore.push_back({e.FNomeMatriz, 0, e.FCodEmpresa, 0, {}});
            std::vector<const TEstabelecimento*> daEmpresa;
            // The company's totals take in all its establishments at once, before their own nodes
            // are added.
            for (const auto& [k, outro] : FEstabelecimento)
                if (outro->FCodEmpresa == e.FCodEmpresa) daEmpresa.push_back(outro.get());
            // A node's number is its position in the tree counted from 1, which is the size just
            // after it was added.
            pMontaConsulta(static_cast<int>(arvore.size()), daEmpresa, false, linhas);
            empresaAnterior = e.FCodEmpresa;
        }
        // The head office is the establishment whose branch code equals the company code.
        const std::string texto = (e.FCodFilial == e.FCodEmpresa ? "(Matriz) " : "(Filial) ") +
                                  std::to_string(e.FCodFilial) + " - " + e.FNome;
        arvore.push_back({texto, 1, e.FCodEmpresa, e.FCodFilial, chave});
        std::vector<const TEstabelecimento*> mesmaFilial;
        for (const auto& [k, outro] : FEstabelecimento)
            if (outro->FCodFilial == e.FCodFilial) mesmaFilial.push_back(outro.get());
        // Numbering restarts for each establishment and runs on into its totals: after five worker
        // lines, 0 to 4, the totals begin at 5.
        FLinha = 0;
        bool zebra = false;
        const int node = static_cast<int>(arvore.size());
        for (const std::string& chaveColaborador : e.FOrdemColaborador) {
            AddDados(node, *e.FColaborador.at(chaveColaborador), zebra, linhas);
            // The shade alternates by worker and not by line, so all the lines of one worker share
            // it.
            zebra = !zebra;
        }
        pMontaConsulta(node, mesmaFilial, true, linhas);
    }
}

void TRelatorio::pMontaConsulta(int node, const std::vector<const TEstabelecimento*>& escopo, bool comColaboradores,
                                std::vector<TLinhaRelatorio>& linhas) {
    // Without workers the totals open the node, so the numbering starts here; otherwise it must
    // continue after the workers' lines.
    if (!comColaboradores) FLinha = 0;
    // The scope is summed into a temporary establishment that has amounts and counts but no
    // identity, which is all AddTotal reads.
    TEstabelecimento total;
    for (const TEstabelecimento* e : escopo) total.Soma(*e);
    AddTotal(node, total, linhas);
}

// The monthly line is written even when it is empty, because it alone carries the worker's name,
// category and CPF. The termination, indemnity and fine lines follow only when they hold
// something, with the title left blank.
void TRelatorio::AddDados(int node, const TColaborador& c, bool zebra, std::vector<TLinhaRelatorio>& linhas) {
    auto tipo = [&](const TParFGTS& par) {
        // Code 0 marks a worker who is not registered, and that mark takes the place of the
        // difference mark.
        return c.FCodCol == 0 ? TSetTipoLinha{TTipoLinha::tlColaboradorNaoCadastrado} : TipoDiferenca(par);
    };
    const TParFGTS mensal = MensalComDecimo(c.FMensal, c.FDecTer);
    AddLinha(node, std::to_string(c.FCodCol) + " - " + c.FNomeCol,
             Campos(std::to_string(c.FCategoria) + " - " + c.FCPFCol,
                    std::string("FGTS Mensal ") + (c.FCalcFGTSMesAnt ? "(Mês anterior)" : ""), mensal),
             tipo(mensal), zebra, linhas);
    if (!c.FRescisoria.Vazio())
        AddLinha(node, "", Campos("", "FGTS Rescisório", c.FRescisoria), tipo(c.FRescisoria), zebra, linhas);
    if (!c.FIndenizado.Vazio())
        AddLinha(node, "", Campos("", "FGTS Indenizado", c.FIndenizado), tipo(c.FIndenizado), zebra, linhas);
    if (!c.FMulta40.Vazio()) {
        std::string percentual;
        // The rate is worked out from the Zorel side: a fine of 400.00 on a base of 1,000.00 shows
        // "40%". Both must be above zero, which also avoids dividing by an empty base; a fine
        // found only in FGTS Digital shows no rate.
        if (c.FMulta40.valorZorel > Currency() && c.FMulta40.baseZorel > Currency())
            percentual = std::to_string(c.FMulta40.valorZorel.Prorated(Currency::FromInteger(100), c.FMulta40.baseZorel, 0,
                                                                       RoundingRule::HalfUp)
                                            .IntegerPart()) +
                         "%";
        AddLinha(node, "", Campos("", "FGTS Multa " + percentual, c.FMulta40), tipo(c.FMulta40), zebra, linhas);
    }
}

// Writes the same sequence of lines for a company and for an establishment: totals by kind of
// worker, counts, totals by kind of deposit and the amounts due. Empty lines are spacers and take
// a line number too.
void TRelatorio::AddTotal(int node, const TEstabelecimento& t, std::vector<TLinhaRelatorio>& linhas) {
    const std::array<std::string, 8> vazio{};
    // These lines put the two amounts in the first two columns, under their own heading, unlike
    // the rows made by Campos.
    auto doisLados = [](Currency zorel, Currency digital) {
        return std::array<std::string, 8>{Valor(zorel), Valor(digital), "", "", "", "", "", ""};
    };
    AddLinha(node, "", vazio, {}, false, linhas);
    AddLinha(node, "Total à recolher por Tipo de Colaborador", {"Zorel", "FGTS Digital", "", "", "", "", "", ""},
             {TTipoLinha::tlTotal}, false, linhas);
    AddLinha(node, "Colaboradores", doisLados(t.FValorTotalColabZorel, t.FValorTotalColabDig), {}, false, linhas);
    AddLinha(node, "Aprendiz", doisLados(t.FValorTotalAprenZorel, t.FValorTotalAprenDig), {}, false, linhas);
    AddLinha(node, "Contribuintes", doisLados(t.FValorTotalContrZorel, t.FValorTotalContrDig), {}, false, linhas);
    AddLinha(node, "Total FGTS", vazio, {TTipoLinha::tlTotal}, false, linhas);
    AddLinha(node, "Quantidade de colaboradores Zorel", {std::to_string(t.FQuantColabZorel), "", "", "", "", "", "", ""},
             {TTipoLinha::tlHighlight}, false, linhas);
    AddLinha(node, "Quantidade de colaboradores FGTS Digital",
             {std::to_string(t.FQuantColabDigital), "", "", "", "", "", "", ""}, {TTipoLinha::tlHighlight}, false, linhas);
    AddLinha(node, "", vazio, {}, false, linhas);
    AddLinha(node, "", vazio, {}, false, linhas);
    AddLinha(node, "Total do Estabelecimento", {"", "", "Base", "Valor", "Base", "Valor", "Base", "Valor"},
             {TTipoLinha::tlBold, TTipoLinha::tlTotal}, false, linhas);
    AddLinha(node, "", {"", "", "Zorel", "Zorel", "FGTS Dig.", "FGTS Dig.", "Diferença", "Diferença"},
             {TTipoLinha::tlBold, TTipoLinha::tlTotal}, false, linhas);
    const TParFGTS mensal = MensalComDecimo(t.FMensal, t.FDecTer);
    AddLinha(node, "", Campos("", "Total Mensal", mensal), TipoDiferenca(mensal), false, linhas);
    AddLinha(node, "", Campos("", "Total Rescisão", t.FRescisoria), TipoDiferenca(t.FRescisoria), false, linhas);
    AddLinha(node, "", Campos("", "Total Indenizado", t.FIndenizado), TipoDiferenca(t.FIndenizado), false, linhas);
    AddLinha(node, "", Campos("", "Total Multa", t.FMulta40), TipoDiferenca(t.FMulta40), false, linhas);
    // The 13th is already inside the monthly pair, so adding FDecTer here would count it twice.
    TParFGTS geral = mensal;
    geral += t.FRescisoria;
    geral += t.FIndenizado;
    geral += t.FMulta40;
    TSetTipoLinha tipoGeral = TipoDiferenca(geral);
    // The grand total keeps its difference mark, if it has one, beside the total mark.
    tipoGeral.insert(TTipoLinha::tlTotal);
    AddLinha(node, "", Campos("", "Total Geral", geral), tipoGeral, false, linhas);
    AddLinha(node, "", vazio, {}, false, linhas);
    AddLinha(node, "", vazio, {}, false, linhas);
    AddLinha(node, "Total à recolher FGTS Zorel ", {"", "", "", "", "", "", "", Valor(geral.valorZorel)},
             {TTipoLinha::tlBold}, false, linhas);
    AddLinha(node, "Total à recolher FGTS Digital", {"", "", "", "", "", "", "", Valor(geral.valorDigital)},
             {TTipoLinha::tlBold}, false, linhas);
}

// Each kind sets its own flag, so a line can be bold and a total at once; tlNormal and an empty
// set turn none on. The counter advances on every call, so the order of calls is the order of the
// lines.
void TRelatorio::AddLinha(int node, const std::string& titulo, const std::array<std::string, 8>& campos,
                          const TSetTipoLinha& tipos, bool zebra, std::vector<TLinhaRelatorio>& linhas) {
    TLinhaRelatorio l;
    l.BDNODE = node;
    l.BDLINHA = FLinha++;
    l.BDTITULO = titulo;
    l.BDCAMPO = campos;
    l.BDHIGHLIGHT = tipos.count(TTipoLinha::tlHighlight) != 0;
    l.BDBOLD = tipos.count(TTipoLinha::tlBold) != 0;
    l.BDDIFFERENCE = tipos.count(TTipoLinha::tlDifference) != 0;
    l.BDTOTAL = tipos.count(TTipoLinha::tlTotal) != 0;
    l.BDCOLABNAOCADASTRADO = tipos.count(TTipoLinha::tlColaboradorNaoCadastrado) != 0;
    l.BDZEBRA = zebra;
    linhas.push_back(std::move(l));
}

}  // namespace pm::fgtsdigital
