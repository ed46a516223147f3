/*
 * Loads the leaves of one month and appends them to the text of the employees' nodes in a marked
 * column. FormCreate makes the situation manager, SetListaObj picks the month and fills the map
 * keyed by company and employee, and fOnFieldDisplay looks each node up in that map. FormCreate
 * has to run before SetListaObj, because without the manager the map stays empty and no node is
 * marked.
 */
#include "records/TfrConsultaCalculoComAfastamentos.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The first `n` characters of a UTF-8 text.
std::string Caracteres(std::string_view texto, size_t n) {
    size_t fim = 0, contados = 0;
    while (fim < texto.size() && contados < n) {
        // A lead byte is taken together with its continuation bytes (10xxxxxx), so the cut never
        // splits an accented letter: two characters of "Férias" are the three bytes of "Fé".
        ++fim;
        while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
        ++contados;
    }
    return std::string(texto.substr(0, fim));
}

std::vector<int> CodigosDaLista(const TListaObj& lista, int posicao) {
    std::vector<int> codigos;
    const auto* edit = lista.As<TEdit_Codigo_Search_VEK>(posicao);
    if (edit == nullptr) return codigos;
    // The cap counts the codes of all ranges together and keeps a very wide range from filling
    // memory.
    for (const TSelecaoCodigos::Faixa& f : edit->Selecao().faixas)
        for (int64_t c = f.de; c <= f.ate && codigos.size() < 100000; ++c) codigos.push_back(static_cast<int>(c));
    return codigos;
}

}  // namespace

TfrConsultaCalculoComAfastamentos::TfrConsultaCalculoComAfastamentos(TComponent* owner, std::string campoMarcado)
    : TfrConsulta_Padrao_Calculos_Treeview(owner), campoMarcado_(std::move(campoMarcado)) {}

TfrConsultaCalculoComAfastamentos::~TfrConsultaCalculoComAfastamentos() = default;

void TfrConsultaCalculoComAfastamentos::FormCreate() {
    TfrConsulta_Padrao_Calculos_Treeview::FormCreate();
    FDAOSit = Possui(TSitColMGR::CreateMgr(Db(), this));
}

void TfrConsultaCalculoComAfastamentos::SetListaObj(const TListaObj& lista) {
    FListaObj = lista;
    // an empty competence is the workstation's month
    const int competencia = CompetenciaDaLista();
    CarregaSituacoes(competencia > 0 ? competencia : Host().GetRefMicro());
    TfrConsulta_Padrao_Calculos_Treeview::SetListaObj(lista);
}

void TfrConsultaCalculoComAfastamentos::CarregaSituacoes(int competencia) {
    // Cleared before the early return, so the marks of an earlier month don't outlive a call that
    // loads nothing.
    afastamentos_.clear();
    if (FDAOSit == nullptr || competencia <= 0) return;
    const TReferencia_VEK ref(competencia);
    FDAOSit->SelectSitRef(CodigosDaLista(FListaObj, 0), CodigosDaLista(FListaObj, 1), ref.GetPriDiaToDate(), ref.GetUltDiaToDate());
    for (FDAOSit->First(); !FDAOSit->Eof(); FDAOSit->Next()) {
        const std::pair<int, int> chave{FDAOSit->GetCODEMP(), FDAOSit->GetCODCOL()};
        // The first row of an employee wins; later situations in the same month are passed over.
        if (afastamentos_.count(chave) != 0) continue;
        afastamentos_[chave] = " (Afastamento: " + std::to_string(FDAOSit->GetCODSIT()) + " - " +
                               Caracteres(Trim(FDAOSit->GetDESCSIT()), 15) + ")";
    }
}

void TfrConsultaCalculoComAfastamentos::fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) {
    TfrConsulta_Padrao_Calculos_Treeview::fOnFieldDisplay(campo, texto, no);
    if (campoMarcado_.empty() || campo != campoMarcado_) return;
    const DbValue& empresa = no.Chave("BDCODEMP");
    const DbValue& colaborador = no.Chave("BDCODCOL");
    // A node that lacks either key, such as one above the employee, keeps its text unmarked.
    if (empresa.IsNull() || colaborador.IsNull()) return;
    if (auto it = afastamentos_.find({empresa.AsInt32(), colaborador.AsInt32()}); it != afastamentos_.end()) texto += it->second;
}

}  // namespace pm
