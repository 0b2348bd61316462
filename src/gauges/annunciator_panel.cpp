// The overhead annunciator panel: fourteen columns of up to seven legend
// lights. Each element is named by its legend and carries its light's table
// row as context.
#include <array>

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "systems/annunciators.h"

namespace {
constexpr int32_t CellWidth = 56;
constexpr int32_t CellHeight = 28;
constexpr int32_t PanelWidth = AnnunciatorColumns * CellWidth;
constexpr int32_t PanelHeight = AnnunciatorRows * CellHeight;

double element_annunciator(const ElementDef* e) {
  const auto* light = static_cast<const AnnunciatorLight*>(e->context);
  return lit(annunciator_lit(cockpit(), light->slot));
}

ElementDef annunciator_elements[AnnunciatorLightCount];

// The elements are laid out from the light table once, when the module loads.
const bool annunciator_elements_laid_out = [] {
  for (std::size_t i = 0; i < annunciator_lights.size(); ++i) {
    const AnnunciatorLight& light = annunciator_lights[i];
    annunciator_elements[i] =
        element(ElementKind::Light, light.legend, light.legend, (light.column - 1) * CellWidth,
                (light.row - 1) * CellHeight, CellWidth - 2, CellHeight - 2, 2, element_annunciator, &light);
  }
  return true;
}();
}  // namespace

GaugeHeader gauge_annunciator_panel =
    gauge("Annunciator_Panel", 779, PanelWidth, PanelHeight, annunciator_elements, nullptr, nullptr);
