// The three worksheet consults opened from their worksheets as a clerk opens them (F9 in the
// date field, the worksheet typed in or opened from a calculation).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"
#include "entries/ConsultaPlanilhaUnits.h"
#include "entries/TDescritorConsultaPlanLanc.h"
#include "entries/TfrConsultaPlanLanc.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/HeldTable.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One of the three worksheets and what its consult shows.
struct Gemea {
    const char* nome;
    const TDescritorConsultaPlanLanc* d;
    // The titles of the columns shown for one company and one worker.
    std::vector<std::string> titulos;
    const char* titulo;  // the caption's start once a company is known
};

void PrintTo(const Gemea& g, std::ostream* os) { *os << g.nome; }

const Gemea kGemeas[] = {
    {"Normal", &TDescritorConsultaPlanLanc::Normal(),
     {"Código verba", "Verba", "Provento/Desconto", "Competência", "Data lançamento", "Referência", "Valor",
      "Tipo lançamento"},
     "Consulta planilha de lançamentos da empresa "},
    {"FolhaAvulsa", &TDescritorConsultaPlanLanc::FolhaAvulsa(),
     {"Tipo folha avulsa", "Descrição tipo de folha avulsa", "Código verba", "Verba", "Competência", "Data lançamento",
      "Referência", "Tipo lançamento", "Valor", "Provento/desconto"},
     "Consulta planilha de lançamentos para folha avulsa da empresa "},
    {"AdiantamentoSalarial", &TDescritorConsultaPlanLanc::AdiantamentoSalarial(),
     {"Código verba", "Verba", "Competência", "Data lançamento", "Referência", "Valor", "Tipo lançamento",
      "Provento/desconto"},
     "Consulta planilha de lançamentos da empresa "},
};

constexpr const char* kGrid = "grGrid_Padrao_VEK";
constexpr int kSemTipo = -1;

// Besides the worksheets' companies and employees, company 3 "Gama Indústria" with workers 15
// and 16, company 4 "Delta Transportes" with worker 15, loose type 1, and in the worksheet's table
// the rows below; Ana may do everything on the three worksheets.
class ConsultaPlanilhaTest : public test::PlanilhaTest, public ::testing::WithParamInterface<Gemea> {
protected:
    ConsultaPlanilhaTest() {
        for (const TPackageUnit& unit : ConsultaPlanilhaUnits()) classes.RegisterUnit(unit);
        const std::pair<int, const char*> empresas[] = {{3, "Gama Indústria"}, {4, "Delta Transportes"}};
        for (const auto& [codigo, nome] : empresas) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 202001}, {"BDNOMEMP", nome}});
        }
        Colaborador(3, 15, "Maria da Silva", Dia(2020, 2, 3));
        Colaborador(3, 16, "José Souza", Dia(2020, 2, 3));
        Colaborador(4, 15, "Pedro Lima", Dia(2020, 2, 3));
        db.Execute("update or insert into KPX_BASE_TTIPOCALCAVUL (BDCODTCA, BDDESCTCA) values (1, 'Participação nos lucros') "
                   "matching (BDCODTCA)");
    }

    const TColunasPlanilhaLanc& T() const { return *GetParam().d->tabela; }

    // A stored row of the worksheet's table; kSemTipo leaves type or origin empty.
    void Lanca(int empresa, int colaborador, int verba, TDateTime_VEK data, int64_t refCentavos, int64_t valCentavos,
               int tipo = kSemTipo, int origem = kSemTipo) {
        std::string colunas = std::string("BDCODEMP, BDCODCOL, BDCODVER, ") + T().data + ", " + T().competencia + ", " +
                              T().referencia + ", " + T().valor + ", BDCONTRCOL, BDCODTIPO";
        DbParams params{empresa, colaborador, verba, data, data.GetAnoMes(), Currency::FromCents(refCentavos),
                        Currency::FromCents(valCentavos), 0, tipo == kSemTipo ? DbValue() : DbValue(tipo)};
        if (T().tipoFolhaAvulsa) {
            colunas += ", BDCODTCA";
            params.push_back(1);
        }
        if (T().origemEZerar) {
            colunas += ", BDORIGEMLANC";
            params.push_back(origem == kSemTipo ? DbValue() : DbValue(origem));
        }
        std::string marcas;
        for (size_t i = 0; i < params.size(); ++i) marcas += i ? ", ?" : "?";
        db.Execute(std::string("insert into ") + T().tabela + " (" + colunas + ") values (" + marcas + ")", params);
    }
    static TDateTime_VEK Dia(int ano, int mes, int dia) { return TDateTime_VEK::FromYmd(ano, mes, dia); }

    // The month's rows of worker 15 of company 3 (an earning typed by the worksheet and a
    // deduction typed by the payroll), and rows of another worker, another company and another month.
    void LancaMes() {
        Lanca(3, 15, 40, Dia(2024, 5, 10), 200, 0);
        Lanca(3, 15, 71, Dia(2024, 5, 10), 0, 3550, 201);
        Lanca(3, 16, 40, Dia(2024, 5, 10), 100, 0);
        Lanca(4, 15, 40, Dia(2024, 5, 10), 300, 0);
        Lanca(3, 15, 40, Dia(2024, 4, 10), 400, 0);
    }

    int Linhas(const std::string& onde = "", const DbParams& params = {}) {
        return db.QueryValue(std::string("select count(*) from ") + T().tabela + (onde.empty() ? "" : " where " + onde), params).AsInt32();
    }

    TForm& AbrePlanilha() { return Abre(GetParam().d->planilha); }
    // As an individual calculation opens it: company, worker and date given (and fixed), with
    // the period of the calculation for the normal payroll and the loose type for the loose one.
    TForm& AbrePeloCalculo(const char* empresa, const char* colaborador, TDateTime_VEK data) {
        auto edit = [&](const char* texto) {
            auto* e = Create<TEdit_Codigo_Padrao>(app.get());
            e->SetText(texto);
            return e;
        };
        TListaObj lista{edit(empresa), edit(colaborador)};
        lista.AddDate(data);
        if (GetParam().d->tabela->tipoFolhaAvulsa) {
            lista.Add(edit("1"));
        } else if (GetParam().d->periodo) {
            for (const char* dia : {"31/05/2024", "01/04/2024"}) {
                auto* e = Create<TEdit_Date_Padrao_VEK>(app.get());
                e->SetText(dia);
                lista.Add(e);
            }
        }
        TForm* planilha = TPackages_Padrao_VEK::CarregaFormParamsObj(GetParam().d->planilha, app.get(), lista);
        if (planilha == nullptr) throw Error("a planilha não abriu");
        return *planilha;
    }

    // Company, worker and date typed as a person does, then F9 in the date field.
    TfrConsultaPlanLanc* Consulta(TForm& planilha, const std::string& empresa, const std::string& colaborador,
                                  const std::string& data) {
        FormDriver d(planilha);
        d.Fill("edCODEMP", empresa).Fill("edCODCOL", colaborador).Fill("edDATALANC", data).KeyOn("edDATALANC", VK_F9);
        return Aberta(planilha);
    }
    static TfrConsultaPlanLanc* Aberta(TForm& planilha) {
        const TControl& colaborador = FormDriver(planilha).Get("edCODCOL");
        for (int i = 0; i < colaborador.ComponentCount(); ++i) {
            auto* consulta = dynamic_cast<TfrConsultaPlanLanc*>(colaborador.Components(i));
            if (consulta != nullptr && !consulta->Destroying()) return consulta;
        }
        return nullptr;
    }

    // Each row listed as "company/worker/verba/date".
    static std::vector<std::string> Listados(TfrConsultaPlanLanc& consulta) {
        TGrid_Padrao_VEK& g = *consulta.grGrid_Padrao_VEK;
        const std::string data = consulta.Descritor().tabela->data;
        std::vector<std::string> linhas;
        for (int linha = 1; linha <= g.LinhasExibidas(); ++linha) {
            const int r = g.RegistroDaLinha(linha);
            linhas.push_back(g.Valor(r, "BDCODEMP").AsString() + "/" + g.Valor(r, "BDCODCOL").AsString() + "/" +
                             g.Valor(r, "BDCODVER").AsString() + "/" + g.Valor(r, data).AsString());
        }
        return linhas;
    }
    static std::vector<std::string> Titulos(TfrConsultaPlanLanc& consulta) { return consulta.grGrid_Padrao_VEK->Rows(0); }
    // The grid row of a verba among the rows shown.
    static int LinhaDaVerba(TfrConsultaPlanLanc& consulta, int verba) {
        TGrid_Padrao_VEK& g = *consulta.grGrid_Padrao_VEK;
        for (int linha = 1; linha <= g.LinhasExibidas(); ++linha)
            if (g.Valor(g.RegistroDaLinha(linha), "BDCODVER").AsInt32() == verba) return linha;
        return -1;
    }
    static std::string Texto(TfrConsultaPlanLanc& consulta, int linha, const std::string& titulo) {
        const std::vector<std::string> titulos = Titulos(consulta);
        const auto coluna = std::find(titulos.begin(), titulos.end(), titulo);
        return coluna == titulos.end() ? "<sem coluna " + titulo + ">"
                                       : consulta.grGrid_Padrao_VEK->Cells(static_cast<int>(coluna - titulos.begin()), linha);
    }
};

TEST_P(ConsultaPlanilhaTest, ListsTheRowsOfTheCompanyWorkerAndCompetenceTheWorksheetShows) {
    struct Caso {
        const char* empresa;
        const char* colaborador;
        const char* data;
        std::vector<std::string> linhas;
        bool colunasEmpresa;
        bool colunasColaborador;
        std::string titulo;  // after the twin's title start; "=" + text: the whole caption
    };
    const std::string caption = GetParam().d->caption;
    const Caso casos[] = {
        {"3", "15", "10/05/2024", {"3/15/40/10/05/2024", "3/15/71/10/05/2024"}, false, false,
         "3 - Gama Indústria. Colaborador/Contribuinte 15 - Maria da Silva. Competência 05/2024"},
        {"3", "", "10/05/2024", {"3/15/40/10/05/2024", "3/15/71/10/05/2024", "3/16/40/10/05/2024"}, false, true,
         "3 - Gama Indústria. Competência 05/2024"},
        {"", "", "10/05/2024",
         {"3/15/40/10/05/2024", "3/15/71/10/05/2024", "3/16/40/10/05/2024", "4/15/40/10/05/2024"}, true, true,
         "=" + caption + ". Competência 05/2024"},
        {"", "", "",
         {"3/15/40/10/04/2024", "3/15/40/10/05/2024", "3/15/71/10/05/2024", "3/16/40/10/05/2024", "4/15/40/10/05/2024"},
         true, true, "=" + caption},
        {"4", "15", "10/04/2024", {}, false, false,
         "4 - Delta Transportes. Colaborador/Contribuinte 15 - Pedro Lima. Competência 04/2024"},
    };
    LancaMes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "/" + c.colaborador + "/" + c.data);
        TForm& planilha = AbrePlanilha();
        TfrConsultaPlanLanc* consulta = Consulta(planilha, c.empresa, c.colaborador, c.data);
        ASSERT_NE(consulta, nullptr);
        EXPECT_THAT(Listados(*consulta), ElementsAreArray(c.linhas));
        const std::vector<std::string> titulos = Titulos(*consulta);
        auto mostra = [&](const char* titulo) { return std::find(titulos.begin(), titulos.end(), titulo) != titulos.end(); };
        EXPECT_EQ(mostra("Código empresa"), c.colunasEmpresa);
        EXPECT_EQ(mostra("Empresa"), c.colunasEmpresa);
        EXPECT_EQ(mostra("Código colaborador"), c.colunasColaborador);
        EXPECT_EQ(mostra("Colaborador/contribuinte"), c.colunasColaborador);
        EXPECT_EQ(consulta->Caption(), c.titulo.front() == '=' ? c.titulo.substr(1) : GetParam().titulo + c.titulo);
        FormDriver(*consulta).Close();
        FormDriver(planilha).Close();
    }
}

TEST_P(ConsultaPlanilhaTest, ShowsTheColumnsOfItsWorksheetWithKindAndEntryTypeByName) {
    LancaMes();
    TForm& planilha = AbrePlanilha();
    TfrConsultaPlanLanc* consulta = Consulta(planilha, "3", "15", "10/05/2024");
    ASSERT_NE(consulta, nullptr);
    EXPECT_THAT(Titulos(*consulta), ElementsAreArray(GetParam().titulos));
    const std::string kind = GetParam().titulos.back() == "Tipo lançamento" ? "Provento/Desconto" : GetParam().titulos.back();
    const int vale = LinhaDaVerba(*consulta, 71);
    const int horas = LinhaDaVerba(*consulta, 40);
    EXPECT_EQ(Texto(*consulta, vale, "Verba"), "Vale-transporte");
    EXPECT_EQ(Texto(*consulta, vale, kind), "Desconto");
    EXPECT_EQ(Texto(*consulta, horas, kind), "Provento");
    EXPECT_EQ(Texto(*consulta, vale, "Tipo lançamento"), "Lançamento da folha de pagamento");
    EXPECT_EQ(Texto(*consulta, horas, "Tipo lançamento"), "");
    EXPECT_EQ(Texto(*consulta, vale, "Competência"), "05/2024");
    EXPECT_EQ(Texto(*consulta, vale, "Data lançamento"), "10/05/2024");
    EXPECT_EQ(Texto(*consulta, vale, "Valor"), "35,50");
    EXPECT_EQ(Texto(*consulta, horas, "Referência"), "2,00");
    // Numbers line up on the right; words, the kind shown by its name and the competence on the left.
    const std::vector<std::string> titulos = Titulos(*consulta);
    for (const auto& [titulo, alinhamento] :
         std::initializer_list<std::pair<std::string, TAlignment>>{{"Código verba", TAlignment::taRightJustify},
                                                                   {"Valor", TAlignment::taRightJustify},
                                                                   {"Verba", TAlignment::taLeftJustify},
                                                                   {kind, TAlignment::taLeftJustify},
                                                                   {"Competência", TAlignment::taLeftJustify}}) {
        SCOPED_TRACE(titulo);
        const auto coluna = std::find(titulos.begin(), titulos.end(), titulo);
        ASSERT_NE(coluna, titulos.end());
        EXPECT_EQ(consulta->grGrid_Padrao_VEK->CellStyle(static_cast<int>(coluna - titulos.begin()), vale).alignment, alinhamento);
    }
    if (T().tipoFolhaAvulsa) {
        EXPECT_EQ(Texto(*consulta, vale, "Tipo folha avulsa"), "1");
        EXPECT_EQ(Texto(*consulta, vale, "Descrição tipo de folha avulsa"), "Participação nos lucros");
    }

    // A column is filtered by the texts it shows.
    FormDriver d(*consulta);
    d.Pick("cbCampoFiltro", kind).Type("edFiltro", "desconto");
    EXPECT_THAT(Listados(*consulta), ElementsAre("3/15/71/10/05/2024"));
    d.Pick("cbCampoFiltro", "Tipo lançamento").Type("edFiltro", "folha de pagamento");
    EXPECT_THAT(Listados(*consulta), ElementsAre("3/15/71/10/05/2024"));
}

TEST_P(ConsultaPlanilhaTest, EarningsAreDrawnInBlueAndDeductionsInRedWhileHighlighted) {
    LancaMes();
    TForm& planilha = AbrePlanilha();
    TfrConsultaPlanLanc* consulta = Consulta(planilha, "3", "15", "10/05/2024");
    ASSERT_NE(consulta, nullptr);
    TGrid_Padrao_VEK& g = *consulta->grGrid_Padrao_VEK;
    const int horas = LinhaDaVerba(*consulta, 40);
    const int vale = LinhaDaVerba(*consulta, 71);
    FormDriver d(*consulta);
    EXPECT_TRUE(consulta->spDestacar->Down()) << "highlighted when it opens";
    EXPECT_EQ(consulta->spDestacar->Caption(), "Destaca verbas título");
    d.SelectCell(kGrid, 0, vale);
    for (int col = 0; col < g.ColCount(); ++col) EXPECT_EQ(g.CellStyle(col, horas).fontColor, clBlue);
    EXPECT_EQ(g.CellStyle(0, vale).fontColor, clDefault) << "the selected row keeps the highlight colours";
    d.SelectCell(kGrid, 0, horas);
    EXPECT_EQ(g.CellStyle(0, vale).fontColor, clRed);
    EXPECT_EQ(g.CellStyle(0, 0).fontColor, clDefault) << "titles";

    d.Click("spDestacar");
    EXPECT_FALSE(consulta->spDestacar->Down());
    d.SelectCell(kGrid, 0, vale);
    EXPECT_EQ(g.CellStyle(0, horas).fontColor, clDefault);
    d.Click("spDestacar");
    EXPECT_EQ(g.CellStyle(0, horas).fontColor, clBlue);
}

TEST_P(ConsultaPlanilhaTest, ARowBroughtBackFillsTheWorksheetsFieldsAndTheConsultCloses) {
    struct Caso {
        const char* acao;
        bool peloCalculo;
    };
    const Caso casos[] = {{"duplo clique", false}, {"Enter", false}, {"spOK", true}, {"Enter", true}};
    LancaMes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.acao) + (c.peloCalculo ? " aberta pelo cálculo" : ""));
        TForm& planilha = c.peloCalculo ? AbrePeloCalculo("3", "15", Dia(2024, 5, 20)) : AbrePlanilha();
        FormDriver p(planilha);
        if (c.peloCalculo)
            p.KeyOn("edDATALANC", VK_F9);
        else
            p.Fill("edCODEMP", "3").Fill("edCODCOL", "").Fill("edDATALANC", "20/05/2024").KeyOn("edDATALANC", VK_F9);
        TfrConsultaPlanLanc* consulta = Aberta(planilha);
        ASSERT_NE(consulta, nullptr);
        FormDriver d(*consulta);
        const int linha = LinhaDaVerba(*consulta, 71);
        if (std::string(c.acao) == "duplo clique") {
            d.SelectCell(kGrid, 0, linha).DblClick(kGrid);
        } else if (std::string(c.acao) == "Enter") {
            d.SelectCell(kGrid, 0, linha).Enter();
        } else {
            d.SelectCell(kGrid, 0, linha).Click("spOK");
        }
        EXPECT_EQ(Aberta(planilha), nullptr) << "the consult closed";
        EXPECT_EQ(p.Text("edCODEMP"), "3");
        EXPECT_EQ(p.Text("edCODCOL"), "15");
        EXPECT_EQ(p.Get<TEdit_Codigo_Search_VEK>("edCODCOL").Descricao(), "Maria da Silva") << "the worker is looked up";
        EXPECT_EQ(p.Text("edDATALANC"), "10/05/2024");
        EXPECT_EQ(p.Text("edCODVERBA"), "71");
        EXPECT_EQ(p.Get<TEdit_Codigo_Search_VEK>("edCODVERBA").Descricao(), "Vale-transporte");
        EXPECT_EQ(p.Text("edREFLANC"), "0,00");
        EXPECT_EQ(p.Text("edVALLANC"), "35,50");
        if (T().tipoFolhaAvulsa) {
            EXPECT_EQ(p.Text("edCODTCA"), "1");
            EXPECT_EQ(p.Get<TEdit_Codigo_Search_VEK>("edCODTCA").Descricao(), "Participação nos lucros");
            EXPECT_EQ(p.Enabled("edCODCOL"), !c.peloCalculo) << "the worker field is left as it was";
        } else {
            EXPECT_EQ(p.Enabled("edCODCOL"), !c.peloCalculo);
            EXPECT_EQ(p.Enabled("lbCODCOL"), !c.peloCalculo);
        }
        p.Close();
    }
}

TEST_P(ConsultaPlanilhaTest, EnterOnAnEmptyListOrFromAnotherScreenBringsNothingBack) {
    LancaMes();
    TForm& planilha = AbrePlanilha();
    TfrConsultaPlanLanc* consulta = Consulta(planilha, "4", "15", "10/04/2024");
    ASSERT_NE(consulta, nullptr);
    FormDriver(*consulta).Enter();
    EXPECT_EQ(Aberta(planilha), consulta) << "still open";
    EXPECT_EQ(FormDriver(planilha).Text("edCODVERBA"), "");

    // From the menu the consult lists every row and has no worksheet to fill.
    auto* solta = dynamic_cast<TfrConsultaPlanLanc*>(classes.CreateInstance(GetParam().d->classe, app.get()));
    ASSERT_NE(solta, nullptr);
    solta->Show();
    EXPECT_EQ(Listados(*solta).size(), 5u);
    FormDriver(*solta).Enter();
    EXPECT_TRUE(solta->Visible());
}

TEST_P(ConsultaPlanilhaTest, TheWorksheetsRightsGovernTheConsult) {
    LancaMes();
    Grant(GetParam().d->planilha, TPermissoes::Nenhuma());
    Grant(GetParam().d->classe, TPermissoes::Todas());
    TForm& planilha = AbrePlanilha();
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para consultar registros nesta tela!");
    EXPECT_EQ(Consulta(planilha, "3", "15", "10/05/2024"), nullptr);
    dialogs.VerifyAllShown();
}

TEST_P(ConsultaPlanilhaTest, ARowIsDeletedOnlyOnceConfirmedWithItsAuditEntry) {
    LancaMes();
    TForm& planilha = AbrePlanilha();
    TfrConsultaPlanLanc* consulta = Consulta(planilha, "3", "15", "10/05/2024");
    ASSERT_NE(consulta, nullptr);
    FormDriver d(*consulta);
    d.SelectCell(kGrid, 0, LinhaDaVerba(*consulta, 71));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrNo);
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Linhas(), 5);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Linhas(), 4);
    EXPECT_EQ(Linhas("BDCODVER = 71"), 0);
    EXPECT_THAT(Listados(*consulta), ElementsAre("3/15/40/10/05/2024"));
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDTIPOACAO = 2 and BDTABELA = ?", {std::string(T().tabela)}).AsInt32(), 1);
    EXPECT_EQ(d.Visible("spExcluirTodos"), GetParam().d->exclusao == TExclusaoConsulta::Todos);
    dialogs.VerifyAllShown();
}

// Rows placed by other modules stay in every consult; the worksheets' own rows go.
TEST_P(ConsultaPlanilhaTest, ARowPlacedByAnotherModuleIsNotDeleted) {
    struct Caso {
        int tipo;
        int origem;
        const char* mensagem;  // nullptr: deleted
    };
    const Caso casos[] = {
        {203, kSemTipo, "Este lançamento tem origem de um Sistema de ponto eletrônico, e não pode ser excluído."},
        {kSemTipo, 8, "Este lançamento tem origem de um cartão ponto, e não pode ser excluído."},
        {kSemTipo, 5, "Este lançamento tem origem de um processo automático (origem 5), e não pode ser excluído."},
        {201, 7, nullptr},
        {1, kSemTipo, nullptr},
    };
    int dia = 1;
    for (const Caso& c : casos) {
        if (c.origem != kSemTipo && !T().origemEZerar) continue;  // the loose payroll keeps no origin
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.origem));
        Lanca(3, 15, 40, Dia(2024, 5, ++dia), 100, 0, c.tipo, c.origem);
        TForm& planilha = AbrePlanilha();
        TfrConsultaPlanLanc* consulta = Consulta(planilha, "3", "15", "10/05/2024");
        ASSERT_NE(consulta, nullptr);
        ASSERT_EQ(consulta->grGrid_Padrao_VEK->LinhasExibidas(), 1);
        if (c.mensagem != nullptr)
            dialogs.Expect(TMsgDlgType::mtWarning, c.mensagem);
        else
            dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
        FormDriver(*consulta).Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Linhas(), c.mensagem != nullptr ? 1 : 0);
        db.Execute(std::string("delete from ") + T().tabela);
        FormDriver(planilha).Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Planilhas, ConsultaPlanilhaTest, ::testing::ValuesIn(kGemeas),
                         [](const ::testing::TestParamInfo<Gemea>& info) { return std::string(info.param.nome); });

// The normal and loose-payroll consults also delete every row listed; the salary advance's one
// row at a time.
class ConsultaExclusaoTodosTest : public ConsultaPlanilhaTest {};

TEST_P(ConsultaExclusaoTodosTest, DeletingAllListedRowsKeepsThoseOfOtherModulesAndSaysWhy) {
    LancaMes();
    Lanca(3, 15, 10, Dia(2024, 5, 20), 0, 15000, 203);
    Lanca(3, 15, 10, Dia(2024, 5, 21), 0, 5000, 203);
    TForm& planilha = AbrePlanilha();
    TfrConsultaPlanLanc* consulta = Consulta(planilha, "3", "15", "10/05/2024");
    ASSERT_NE(consulta, nullptr);
    FormDriver d(*consulta);
    auto mantido = [&](const char* data) {
        return std::string("\nCódigo empresa 3, Código colaborador 15, ") + (T().tipoFolhaAvulsa ? "Tipo folha avulsa 1, " : "") +
               "Código verba 10, Data lançamento " + data +
               " - Este lançamento tem origem de um Sistema de ponto eletrônico, e não pode ser excluído.";
    };

    // Narrowed to the protected rows, nothing goes and nothing is asked.
    d.Pick("cbCampoFiltro", "Verba").Type("edFiltro", "comissões");
    dialogs.Expect(TMsgDlgType::mtWarning, "Nenhum registro foi excluído:" + mantido("20/05/2024") + mantido("21/05/2024"));
    d.Click("spExcluirTodos");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas(), 7);

    d.Type("edFiltro", "");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 2 registros?", mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Os registros abaixo não foram excluídos:" + mantido("20/05/2024") + mantido("21/05/2024"));
    d.Click("spExcluirTodos");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Listados(*consulta), ElementsAre("3/15/10/20/05/2024", "3/15/10/21/05/2024"));
    EXPECT_EQ(Linhas(), 5) << "the protected rows and the rows of other workers, companies and months stay";
    EXPECT_EQ(Linhas(std::string("BDCODEMP = 3 and BDCODCOL = 15 and BDCODVER in (40, 71) and ") + T().data + " = ?",
                     {Dia(2024, 5, 10)}),
              0);
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDTIPOACAO = 2").AsInt32(), 2);
}

TEST_P(ConsultaExclusaoTodosTest, RowsDeletedTogetherLandTogetherOrNotAtAll) {
    LancaMes();
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    TForm& planilha = AbrePlanilha();
    TfrConsultaPlanLanc* consulta = Consulta(planilha, "3", "", "10/05/2024");
    ASSERT_NE(consulta, nullptr);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 3 registros?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError,
                   "Os registros não foram excluídos: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    FormDriver(*consulta).Click("spExcluirTodos");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas(), 5);
    EXPECT_EQ(Listados(*consulta).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Planilhas, ConsultaExclusaoTodosTest, ::testing::Values(kGemeas[0], kGemeas[1]),
                         [](const ::testing::TestParamInfo<Gemea>& info) { return std::string(info.param.nome); });

// Opened from an individual calculation, the normal worksheet's consult lists the calculation's
// period; the salary advance's lists the competence of its date.
class ConsultaPeriodoTest : public ConsultaPlanilhaTest {};

TEST_P(ConsultaPeriodoTest, FromACalculationTheNormalConsultListsThePeriod) {
    LancaMes();
    Lanca(3, 15, 40, Dia(2024, 3, 10), 100, 0);
    TForm& planilha = AbrePeloCalculo("3", "15", Dia(2024, 5, 10));
    FormDriver(planilha).KeyOn("edDATALANC", VK_F9);
    TfrConsultaPlanLanc* consulta = Aberta(planilha);
    ASSERT_NE(consulta, nullptr);
    if (GetParam().d->periodo)
        EXPECT_THAT(Listados(*consulta), ElementsAre("3/15/40/10/04/2024", "3/15/40/10/05/2024", "3/15/71/10/05/2024"));
    else
        EXPECT_THAT(Listados(*consulta), ElementsAre("3/15/40/10/05/2024", "3/15/71/10/05/2024"));
}

INSTANTIATE_TEST_SUITE_P(Planilhas, ConsultaPeriodoTest, ::testing::Values(kGemeas[0], kGemeas[2]),
                         [](const ::testing::TestParamInfo<Gemea>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace pm
