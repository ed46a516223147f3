#include "obligations/monthly/TfrConsultaArquivosExportadadosSefip.h"

#include "obligations/monthly/TextosSefip.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/sefip/TKPX_ARQ_EXP_SEFIPMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

// The kinds shown by name, by the column that keeps them; tested in this order, as parts of the
// column's name.
struct TColunaTexto {
    const char* coluna;
    std::span<const TTextoSefip> lista;
};
constexpr TColunaTexto kColunasTexto[] = {{"BDMODALIDADE", kModalidadesSefip},
                                          {"BDTIPO", kTiposExportacaoSefip},
                                          {"BDDEPOSITO", kDepositosSefip},
                                          {"BDRECINSS", kRecolhimentosINSSSefip}};

const TColunaTexto* ColunaTexto(std::string_view coluna) {
    const std::string nome = UpperIdentifier(coluna);
    for (const TColunaTexto& c : kColunasTexto)
        if (nome.find(c.coluna) != std::string::npos) return &c;
    return nullptr;
}

}  // namespace

TfrConsultaArquivosExportadadosSefip::TfrConsultaArquivosExportadadosSefip(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de arquivos exportados");
    lbEmpresa = Add<TLabel>("lbEmpresa", pnFiltro);
    spExportacao = Add<TSpeedButton>("spExportacao", tbConsulta);
    spExportacao->SetCaption("Salva arquivos Sefip exportados");
    spExportacao->SetHint("Salva arquivos Sefip exportados");
    spExportacao->OnClick = Method(this, &TfrConsultaArquivosExportadadosSefip::spExportacaoClick);

    fcArquivos = Add<TFieldsContainer>("fcArquivos");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"BDCOMPETENCIA", "Competência"},
        {"BDCODREC", "Código recolhimento"},
        {"BDMODALIDADE", "Modalidade"},
        {"BDTIPO", "Tipo exportação"},
        {"BDCOMPPAG", "Competência pagamento"},
        {"BDTIPOFOLCOMP", "Tipo folha complementar"},
        {"BDDEPOSITO", "Depósito"},
        {"BDRECINSS", "Indicador de recolhimento do INSS"},
        {"BDDATAPAGFGTS", "Data pagamento FGTS"},
        {"BDDATAPAGINSS", "Data pagamento INSS"},
        {"BDCHAVE", "Chave"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcArquivos->AddColuna(coluna, titulo);
    fcArquivos->Campo("BDCOMPETENCIA")->SetCompetencia();
    fcArquivos->Campo("BDCOMPPAG")->SetCompetencia();
    fcArquivos->Campo("BDCHAVE")->SetChave();
    fcArquivos->SetPrivilegioForm("TfrExportacaoSefip");
    fcArquivos->SetGrid(grGrid_Padrao_VEK);
    // eleven columns are wider than the screen: the grid keeps a height of its own and scrolls them
    grGrid_Padrao_VEK->SetHeight(460);
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        grGrid_Padrao_VEKMostraDado(coluna, valor, texto);
    };
}

TDAOFactory* TfrConsultaArquivosExportadadosSefip::SetDAOFactory() {
    arquivos_ = Possui(std::make_unique<TKPX_ARQ_EXP_SEFIPMGR>(Servico<DbContext>(), this, false));
    return arquivos_;
}

void TfrConsultaArquivosExportadadosSefip::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    Lista();
}

// Opened from the export screen with its company field holding one company: that company's files only.
void TfrConsultaArquivosExportadadosSefip::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    empresa_ = 0;
    lbEmpresa->SetCaption("");
    if (lista.Count() == 1) {
        const auto* busca = lista.As<TEdit_Codigo_Search_VEK>(0);
        const std::string codigo = busca != nullptr ? std::string(Trim(busca->Text())) : std::string();
        if (busca != nullptr && busca->CampoFiltro() == "BDCODEMP" && !codigo.empty() &&
            codigo.find_first_not_of("0123456789") == std::string::npos && busca->ValorInformado()) {
            empresa_ = busca->ValorInteger();
            lbEmpresa->SetCaption("Empresa: " + std::to_string(empresa_));
        }
    }
    Lista();
}

void TfrConsultaArquivosExportadadosSefip::Lista() {
    if (arquivos_ == nullptr) return;
    arquivos_->SelectConsultaArquivos(empresa_);
    RefreshGrid();
}

void TfrConsultaArquivosExportadadosSefip::spExportacaoClick(TObject*) {
    TPackagesUtil::CarregaForm("TfrProcessoSalvaArquivoExportadoSefip", this);
}

void TfrConsultaArquivosExportadadosSefip::grGrid_Padrao_VEKMostraDado(const std::string& coluna, const DbValue& valor,
                                                                      std::string& texto) const {
    const std::string nome = UpperIdentifier(coluna);
    if (nome == "BDTIPOFOLCOMP") {
        // a complementary kind only on complementary files
        const int registro = grGrid_Padrao_VEK->RegistroEmExibicao();
        const DbValue& tipo = grGrid_Padrao_VEK->Valor(registro, "BDTIPO");
        if (tipo.IsNull() || tipo.AsInt64() == 0) texto.clear();
        return;
    }
    for (const TColunaTexto& c : kColunasTexto)
        if (nome == c.coluna) texto = TextoSefip(c.lista, valor);
}

int TfrConsultaArquivosExportadadosSefip::FiltroType(std::string_view coluna) const { return ColunaTexto(coluna) ? 1 : 0; }

std::vector<int64_t> TfrConsultaArquivosExportadadosSefip::getStrCodigoType(std::string_view coluna, std::string_view texto) const {
    const TColunaTexto* c = ColunaTexto(coluna);
    return c ? CodigosSefip(c->lista, texto) : std::vector<int64_t>{};
}

}  // namespace pm
