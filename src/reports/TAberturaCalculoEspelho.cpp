#include "reports/TAberturaCalculoEspelho.h"

#include <charconv>
#include <vector>

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TCompParamBoolean.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"

namespace pm {
namespace {

std::vector<std::string> Campos(const std::string& tag) {
    std::vector<std::string> campos;
    size_t inicio = 0;
    for (size_t i = 0; i <= tag.size(); ++i)
        if (i == tag.size() || tag[i] == '|') {
            campos.emplace_back(Trim(std::string_view(tag).substr(inicio, i - inicio)));
            inicio = i + 1;
        }
    return campos;
}

int64_t Numero(std::string_view texto) {
    int64_t valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return erro == std::errc() && fim == texto.data() + texto.size() ? valor : 0;
}
int InteiroDoTexto(std::string_view texto) {
    const int64_t v = Numero(texto);
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}
TDateTime_VEK Data(std::string_view texto) { return TDateTime_VEK::TryParse(texto).value_or(TDateTime_VEK()); }

// A screen being filled from outside, control by control, as a person fills it.
class Preenche {
public:
    explicit Preenche(TForm& tela) : tela_(tela) {}

    template <class T>
    T* Controle(const char* nome) const {
        return dynamic_cast<T*>(tela_.FindComponent(nome));
    }
    // The code goes into the edit, which looks it up.
    void Codigo(const char* nome, int64_t codigo) const {
        auto* edit = Controle<TEdit_Codigo_Padrao>(nome);
        if (edit == nullptr) return;
        edit->Vale(codigo);
        if (auto* busca = dynamic_cast<TEdit_Codigo_Search_VEK*>(edit)) busca->AtualizaDescricao();
    }
    void Empresa(int empresa) const { Codigo("edCODEMP", empresa); }
    // The worker, when there is one: typed, the screen's enter step, the look-up, and its exit
    // step when asked.
    void Trabalhador(int codigo, bool sai = false) const {
        if (codigo <= 0) return;
        auto* edit = Controle<TEdit_Codigo_Padrao>("edCODCOL");
        if (edit == nullptr) return;
        edit->Vale(codigo);
        if (edit->OnEnter) edit->OnEnter(edit);
        if (auto* busca = dynamic_cast<TEdit_Codigo_Search_VEK*>(edit)) busca->AtualizaDescricao();
        if (sai) Sai(edit);
    }
    void Competencia(const char* nome, int yyyymm) const {
        if (auto* e = Controle<TEdit_Date_Padrao_VEK>(nome)) {
            if (yyyymm > 0)
                e->SetData_AnoMesBD(yyyymm);
            else
                e->Clear();
        }
    }
    void DataEm(const char* nome, const TDateTime_VEK& data) const {
        if (auto* e = Controle<TEdit_Date_Padrao_VEK>(nome)) {
            if (data.IsEmpty())
                e->Clear();
            else
                e->SetData(data);
        }
    }
    static void Sai(TWinControl* c) {
        if (c != nullptr && c->OnExit) c->OnExit(c);
    }
    void Foca(const char* nome) const {
        if (auto* c = Controle<TWinControl>(nome); c != nullptr && c->CanFocus()) c->SetFocus();
    }

private:
    TForm& tela_;
};

}  // namespace

int TAberturaCalculoEspelho::TChaves::Codigo() const { return InteiroDoTexto(codigo) > 0 ? InteiroDoTexto(codigo) : 0; }

std::optional<TAberturaCalculoEspelho::TChaves> TAberturaCalculoEspelho::LeTag(const std::string& tag) {
    const std::vector<std::string> f = Campos(tag);
    if (f.size() != 12) return std::nullopt;
    TChaves c;
    c.empresa = InteiroDoTexto(f[0]);
    c.tipoTrabalhador = InteiroDoTexto(f[1]);
    c.codigo = f[2];
    c.contrato = InteiroDoTexto(f[3]);
    c.auxiliar = f[4].size() > 8 ? Numero(std::string_view(f[4]).substr(8, 10)) : 0;
    c.inicioAquisitivo = Data(f[5]);
    c.fimAquisitivo = Data(f[6]);
    c.ferias = InteiroDoTexto(f[7]);
    c.pagamento = Data(f[8]);
    c.tipoAvulsa = InteiroDoTexto(f[9]);
    c.acordo = InteiroDoTexto(f[10]);
    c.competenciaFolha = InteiroDoTexto(f[11]);
    return c;
}

namespace {

// Opens the registered screen owned by the mirror, filled before it shows, then focused.
TForm* Abre(TfrRelatorioEspelhoResumoFolha& dono, const char* classe, const std::function<void(const Preenche&)>& preenche,
            const char* foco) {
    TForm* tela = TPackages_Padrao_VEK::CarregaFormParamsObj(classe, &dono, {}, [&](TForm& f) { preenche(Preenche(f)); });
    if (tela != nullptr && foco != nullptr) Preenche(*tela).Foca(foco);
    return tela;
}

}  // namespace

void TAberturaCalculoEspelho::pOnClickResumo(const std::string& nome, const std::string& tag) {
    TfrRelatorioEspelhoResumoFolha& t = tela_;
    const std::string objeto = ToUpper(nome);
    if (objeto == "MMGPSFUNRURAL") {
        TPackagesUtil::CarregaFormParamsObj("TfrRelatorioNFFunrural", &t, {t.edCODEMP, t.edREFFN, t.ckPuxaFiliais});
        return;
    }
    if (objeto == "MMRELBASESIR") {
        auto* todas = Create<TCompParamBoolean>(&t, true);
        TEdit_Date_Padrao_VEK* competencia = t.getTipoCalculo() == ccFolhaComplementar ? t.edRefPagamento : t.edREFFN;
        TPackagesUtil::CarregaFormParamsObj("TfrRelatorioBasesIRRF", &t,
                                            {t.edCODEMP, t.edCODCOLCON, t.edCodAut, competencia, t.ckPuxaFiliais, t.cbSitFunc, todas});
        return;
    }
    if (objeto != "MEMO17" && objeto != "MEMO41") return;
    const std::optional<TChaves> chaves = LeTag(tag);
    if (!chaves) return;
    switch (t.getTipoCalculo()) {
        case ccFolhaNormal: pTipoFolha_FolhaNormal(*chaves); break;
        case ccFerias: pTipoFolha_Ferias(*chaves); break;
        case ccAd13Salario: pTipoFolha_Adiantamento13Salario(*chaves); break;
        case cc13Salario: pTipoFolha_13Salario(*chaves); break;
        case ccComp13Salario: pTipoFolha_Comp13Salario(*chaves); break;
        case ccAdSalario: pTipoFolha_AdiantamentoSalarial(*chaves); break;
        case ccFolhaComplementar:
        case ccCompetenciaeSocial: pTipoFolha_FolhaComp(*chaves); break;
        case ccPLR: pTipoFolha_PLR(*chaves); break;
        default: break;
    }
}

void TAberturaCalculoEspelho::pTipoFolha_FolhaNormal(const TChaves& c) {
    const int competencia = tela_.edREFFN->GetData_AnoMesBD();
    // An intermittent contract is the intermittent payroll's, whatever the worker's type.
    if (c.contrato > 0) {
        FCalcIndivIntermitente = TWeakRef<TForm>(Abre(
            tela_, "TfrCalculoIndividualIntermitente",
            [&](const Preenche& p) {
                p.Empresa(c.empresa);
                p.Trabalhador(c.Codigo());
                p.Competencia("edREFFN", competencia);
                p.Codigo("edCODCONTTI", c.contrato);
                Preenche::Sai(p.Controle<TWinControl>("edCODCONTTI"));
            },
            "dtPagto"));
        return;
    }
    if (c.tipoTrabalhador == 0) {
        FCalcIndivFolhaNormal = TWeakRef<TForm>(Abre(
            tela_, "TfrCalculoIndividualFolhaNormal",
            [&](const Preenche& p) {
                p.Empresa(c.empresa);
                p.Trabalhador(c.Codigo());
                p.Competencia("edREFFN", competencia);
            },
            "edREFFN"));
    } else if (c.tipoTrabalhador == 1) {
        FCalcIndivAutonomo = TWeakRef<TForm>(Abre(
            tela_, "TfrCalculoIndividualAutonomo",
            [&](const Preenche& p) {
                p.Empresa(c.empresa);
                p.Trabalhador(c.Codigo());
                p.Codigo("edCodServ", c.auxiliar);
            },
            "edCodServ"));
    }
}

void TAberturaCalculoEspelho::pTipoFolha_Ferias(const TChaves& c) {
    FCalcIndivFerias = TWeakRef<TForm>(Abre(
        tela_, "TfrCalculoIndividualFerias",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            p.Trabalhador(c.Codigo(), true);
            p.DataEm("edINIPERAQUISFE", c.inicioAquisitivo);
            p.DataEm("edFIMPERAQUISFE", c.fimAquisitivo);
            if (auto* e = p.Controle<TEdit_Codigo_Padrao>("edCODFE")) e->Vale(c.ferias);
        },
        "edCODFE"));
}

void TAberturaCalculoEspelho::pTipoFolha_Adiantamento13Salario(const TChaves& c) {
    const int competencia = tela_.edREFFN->GetData_AnoMesBD();
    TForm* tela = Abre(
        tela_, "TfrCalculoIndividualAd13Salario",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            p.Trabalhador(c.Codigo());
            p.Competencia("edREFFN", competencia);
        },
        "edREFFN");
    FCalcIndivAdi13Sal = TWeakRef<TForm>(tela);
    if (tela != nullptr) Preenche::Sai(Preenche(*tela).Controle<TWinControl>("edREFFN"));
}

void TAberturaCalculoEspelho::pTipoFolha_13Salario(const TChaves& c) {
    const int competencia = tela_.edREFFN->GetData_AnoMesBD();
    FCalcIndiv13Sal = TWeakRef<TForm>(Abre(
        tela_, "TfrCalculoIndividual13Salario",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            p.Trabalhador(c.Codigo());
            p.Competencia("edREFFN", competencia);
        },
        "edREFFN"));
}

// Only the year of the competence: the complement is of the year's 13th salary.
void TAberturaCalculoEspelho::pTipoFolha_Comp13Salario(const TChaves& c) {
    const int ano = tela_.edREFFN->GetData_AnoMesBD() / 100;
    FCalcIndivComp13Sal = TWeakRef<TForm>(Abre(
        tela_, "TfrCalculoIndividualComp13Salario",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            p.Trabalhador(c.Codigo());
            if (auto* e = p.Controle<TEdit_Date_Padrao_VEK>("edREFFN")) e->SetData_Ano(ano > 0 ? std::to_string(ano) : "");
        },
        "sgVerbas"));
}

void TAberturaCalculoEspelho::pTipoFolha_AdiantamentoSalarial(const TChaves& c) {
    const int64_t ymd = c.auxiliar;
    const TDateTime_VEK inicio = TDateTime_VEK::TryFromYmd(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100),
                                                           static_cast<int>(ymd % 100))
                                     .value_or(TDateTime_VEK());
    FCalcIndivAdiSal = TWeakRef<TForm>(Abre(
        tela_, "TfrCalculoIndividualAdiantamentoSalarial",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            p.Trabalhador(c.Codigo());
            p.DataEm("edREFFN", inicio);
        },
        "edREFFN"));
}

void TAberturaCalculoEspelho::pTipoFolha_FolhaComp(const TChaves& c) {
    const int competencia = tela_.edREFFN->GetData_AnoMesBD();
    if (c.contrato > 0) {
        TListaObj lista;
        lista.AddInteger(c.empresa);
        lista.AddInteger(c.Codigo());
        lista.AddInteger(competencia);
        lista.AddInteger(c.contrato);
        lista.AddDate(c.pagamento);
        TPackagesUtil::CarregaFormParamsObj("TfrCalculoIndFolhaCompInterm", &tela_, lista, [&](TForm& f) {
            const Preenche p(f);
            p.Empresa(c.empresa);
            if (auto* e = p.Controle<TEdit_Codigo_Search_VEK>("edCODCOL"); e != nullptr && c.Codigo() > 0) {
                e->Vale(c.Codigo());
                e->AtualizaDescricao();
            }
        });
        return;
    }
    if (c.acordo < 1) {
        FCalcIndivFolhaComp = TWeakRef<TForm>(Abre(
            tela_, "TfrCalculoIndividualFolhaComp",
            [&](const Preenche& p) {
                p.Empresa(c.empresa);
                p.Trabalhador(c.Codigo());
                p.Competencia("edREFFN", c.competenciaFolha);
                p.Competencia("edREFFNFim", c.competenciaFolha);
                p.DataEm("edDataPagFolhaComp", c.pagamento);
            },
            "edDataPagFolhaComp"));
        return;
    }
    // By collective agreement: the agreement's period, fixed once the agreement was paid.
    FCalcIndivFolhaComp = TWeakRef<TForm>(Abre(
        tela_, "TfrCalculoIndividualFolhaComp",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            // The agreement's kind before the worker, and with the screen's own step on choosing it:
            // the worker's entry checks the stored complements of the kind chosen, and only the
            // agreement's kind enables the agreement's edit.
            if (auto* tipo = p.Controle<TComboBox>("cbTipoFC"); tipo != nullptr && tipo->Items().Count() > 1) {
                tipo->SetItemIndex(1);
                if (tipo->OnSelect) tipo->OnSelect(tipo);
            }
            p.Trabalhador(c.Codigo());
            p.Codigo("edCODACCONV", c.acordo);
            TSQLMGR acordo(tela_.Servico<DbContext>());
            acordo.CommandText("select BDDTEFACCONV, BDDTEFACCONVFIM, BDPAGAMENTO from KPX_EMP_TACCONV where BDCODEMP = ? and "
                               "BDCODACCONV = ?",
                               CommandMode::Open, {c.empresa, c.acordo});
            if (!acordo.Eof()) {
                auto mes = [&](const char* coluna) {
                    const DbValue v = acordo.FN(coluna).Value();
                    return v.IsNull() ? 0 : v.AsDate().GetAnoMes();
                };
                const DbValue pago = acordo.FN("BDPAGAMENTO").Value();
                auto* inicio = p.Controle<TEdit_Date_Padrao_VEK>("edREFFN");
                auto* fim = p.Controle<TEdit_Date_Padrao_VEK>("edREFFNFim");
                if (pago.IsNull() || pago.AsInt32() < 1) {
                    p.Competencia("edREFFN", mes("BDDTEFACCONV"));
                    p.Competencia("edREFFNFim", mes("BDDTEFACCONV"));
                    if (inicio != nullptr) inicio->SetEnabled(true);
                    if (auto* d = p.Controle<TWinControl>("edDataPagFolhaComp")) d->SetEnabled(true);
                } else {
                    p.Competencia("edREFFN", mes("BDDTEFACCONV"));
                    p.Competencia("edREFFNFim", mes("BDDTEFACCONVFIM"));
                    if (inicio != nullptr) inicio->SetEnabled(false);
                    if (fim != nullptr) fim->SetEnabled(false);
                }
            }
            p.DataEm("edDataPagFolhaComp", c.pagamento);
        },
        "sgVerbas"));
}

void TAberturaCalculoEspelho::pTipoFolha_PLR(const TChaves& c) {
    FCalcIndivFolhaAvulsa = TWeakRef<TForm>(Abre(
        tela_, "TfrCalculoIndividualFolhaAvulsa",
        [&](const Preenche& p) {
            p.Empresa(c.empresa);
            p.Trabalhador(c.Codigo());
            p.Codigo("edCODTCA", c.tipoAvulsa);
            p.DataEm("edREFFN", c.pagamento);
        },
        "edREFFN"));
}

}  // namespace pm
