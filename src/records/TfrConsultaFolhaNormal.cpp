#include "records/TfrConsultaFolhaNormal.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

const TConsultaCompetencia kFolhaNormal{"SP_KPX_TREEVIEW_CONS_CALCULO", "BDREFFN", "KPXF_SP_CONS_CALC_FOLHANORMAL", false};

class TDCC : public TDadosConsultaCompetencia {
public:
    TDCC() : TDadosConsultaCompetencia(kFolhaNormal) {}
};

// The first `n` characters of a UTF-8 text.
std::string Caracteres(std::string_view texto, size_t n) {
    size_t fim = 0, contados = 0;
    while (fim < texto.size() && contados < n) {
        ++fim;
        while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
        ++contados;
    }
    return std::string(texto.substr(0, fim));
}

std::vector<int> Codigos(const TListaObj& lista, int posicao) {
    std::vector<int> codigos;
    const auto* edit = lista.As<TEdit_Codigo_Search_VEK>(posicao);
    if (edit == nullptr) return codigos;
    for (const TSelecaoCodigos::Faixa& f : edit->Selecao().faixas)
        for (int64_t c = f.de; c <= f.ate && codigos.size() < 100000; ++c) codigos.push_back(static_cast<int>(c));
    return codigos;
}

}  // namespace

TfrConsultaFolhaNormal::TfrConsultaFolhaNormal(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta Cálculos de Folha Normal");
}

TfrConsultaFolhaNormal::~TfrConsultaFolhaNormal() = default;

void TfrConsultaFolhaNormal::FormCreate() {
    TfrConsulta_Padrao_Calculos_Treeview::FormCreate();
    FDAOSit = Possui(TSitColMGR::CreateMgr(Db(), this));
}

void TfrConsultaFolhaNormal::SetListaObj(const TListaObj& lista) {
    FListaObj = lista;
    // an empty competence is the workstation's month
    const int competencia = CompetenciaDaLista();
    CarregaSituacoes(competencia > 0 ? competencia : Host().GetRefMicro());
    TfrConsulta_Padrao_Calculos_Treeview::SetListaObj(lista);
}

void TfrConsultaFolhaNormal::CarregaSituacoes(int competencia) {
    afastamentos_.clear();
    if (FDAOSit == nullptr || competencia <= 0) return;
    const TReferencia_VEK ref(competencia);
    FDAOSit->SelectSitRef(Codigos(FListaObj, 0), Codigos(FListaObj, 1), ref.GetPriDiaToDate(), ref.GetUltDiaToDate());
    for (FDAOSit->First(); !FDAOSit->Eof(); FDAOSit->Next()) {
        const std::pair<int, int> chave{FDAOSit->GetCODEMP(), FDAOSit->GetCODCOL()};
        if (afastamentos_.count(chave) != 0) continue;
        afastamentos_[chave] = " (Afastamento: " + std::to_string(FDAOSit->GetCODSIT()) + " - " +
                               Caracteres(Trim(FDAOSit->GetDESCSIT()), 15) + ")";
    }
}

void TfrConsultaFolhaNormal::fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) {
    TfrConsulta_Padrao_Calculos_Treeview::fOnFieldDisplay(campo, texto, no);
    if (campo != "BDREFFN") return;
    const DbValue& empresa = no.Chave("BDCODEMP");
    const DbValue& colaborador = no.Chave("BDCODCOL");
    if (empresa.IsNull() || colaborador.IsNull()) return;
    if (auto it = afastamentos_.find({empresa.AsInt32(), colaborador.AsInt32()}); it != afastamentos_.end()) texto += it->second;
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaNormal::GetDadosConsultaCalculo() { return std::make_unique<TDCC>(); }

std::vector<std::string> TfrConsultaFolhaNormal::GetDicionario() {
    return {"PHYSICTABLE=KPXF_EMP_TVERBAFN", "DATAMODULE=dmFolhaEmpresaConsulta", "TABLE=tbVerbaFN", "BDIGNREFV=BDIGNREFVFN",
            "BDIGNVALV=BDIGNVALVFN",         "BDREFV=BDREFVFN",                   "BDREFAUXV=BDREFAUXVFN",
            "BDPROVENTO=BDVALVFN",           "BDDESCONTO=BDVALVFN",               "BDREF=BDREFFN"};
}

std::vector<std::string> TfrConsultaFolhaNormal::TitulosGrade() const {
    return {"Códigos", "Descrições", "Referências", "Ref. Auxiliares", "Proventos", "Descontos"};
}

}  // namespace pm
