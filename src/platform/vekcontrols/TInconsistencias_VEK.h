#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/IListaProblemas.h"
#include "platform/ui/TComponent.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

enum class TTipoInconsistencia { Erro, Atencao, Informativo };

// One item: its kind and text, optionally the screen that fixes it (a registered class and the
// object list it is opened with), an object the caller attaches (the record it is about) and the
// group the list shows it under.
struct TItemInconsistencia {
    TTipoInconsistencia tipo = TTipoInconsistencia::Erro;
    std::string texto;
    std::string classeCorrecao;
    TListaObj listaCorrecao;
    std::shared_ptr<TObject> dados;
    std::string grupo{};
};

// The errors, warnings and notes of a screen or process. Execute shows them in the list window
// of the dialog service (an unattended run writes them to its occurrences); choosing an item
// that names its screen opens that screen with its list.
class TInconsistencias_VEK : public TComponent, public IListaProblemas {
public:
    explicit TInconsistencias_VEK(TComponent* owner);

    void Clear() {
        itens_.clear();
        porTipo_ = {};
    }
    void Add_Erro(std::string texto, std::string classeCorrecao = {}, TListaObj lista = {});
    void Add_Atencao(std::string texto, std::string classeCorrecao = {}, TListaObj lista = {});
    void Add_Informativo(std::string texto, std::string classeCorrecao = {}, TListaObj lista = {});
    // A problem told by the data and engine layers: an error.
    void Problema(std::string texto) override { Add_Erro(std::move(texto)); }
    // The item with an object of the caller kept with it.
    void Add(TItemInconsistencia item) {
        ++porTipo_[static_cast<size_t>(item.tipo)];
        itens_.push_back(std::move(item));
    }

    int Count() const { return static_cast<int>(itens_.size()); }
    int Count(TTipoInconsistencia tipo) const { return porTipo_[static_cast<size_t>(tipo)]; }
    bool TemErros() const { return Count(TTipoInconsistencia::Erro) > 0; }
    const TItemInconsistencia& Items(int index) const;
    std::vector<std::string> Textos() const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Shows the list; nothing when it is empty.
    void Execute();
    // Opens the screen that fixes item `index` (false when it names none or it did not open).
    bool Corrige(int index);

private:
    std::vector<TItemInconsistencia> itens_;
    // Kept as items come: a run asks for them after every employee, over a list of thousands.
    std::array<int, 3> porTipo_{};
    std::string caption_ = "Inconsistências";
};

}  // namespace pm
