// The module manager of the process over the host's own pieces: the loader and candidate
// services, one module wrapper per installed table and the English one, the notice and tooltip windows.
#include "host/OVModuleManager.h"

#include "filters/OVOutputFilters.h"
#include "host/CVNotifyController.h"
#include "host/OVCandidateServiceImpl.h"
#include "host/OVLoaderServiceImpl.h"
#include "host/OVPlistBackedKeyValueMapImpl.h"
#include "host/OVToolTipWindowController.h"
#include "host/ZIROZozeziz.h"
#include "host/ZODOVerezud.h"
#include "platform/Window.h"
#include "tables/DAOFactory.h"

OVModuleManager& OVModuleManager::defaultManager()
{
    // Made once even when several threads ask at once; lives until the process ends.
    static OVModuleManager* manager = new OVModuleManager(hostServices());
    return *manager;
}

OVModuleManager::Services OVModuleManager::hostServices()
{
    Services services;
    services.loaderService = [](OVModuleManager& manager) {
        return std::make_unique<VovuDezezev::OVLoaderServiceImpl>([&manager] { return manager.currentLocale(); });
    };
    services.candidateService = [](VovuDezezev::OVLoaderService* loaderService) {
        return std::make_unique<VovuDezezev::OVCandidateServiceImpl>(loaderService);
    };
    services.inputMethods = [](AVDictionary& settings, VovuDezezev::OVLoaderService& loaderService) {
        std::vector<std::unique_ptr<VovuDezezev::OVInputMethod>> methods;
        // Throws DbLoadingFailure when an installed database cannot be opened.
        for (const ZTInputMethodInfo& table : DAOFactory::getInstance()->inputMethodTableNames()) {
            methods.push_back(std::make_unique<VovuDezezev::ZIROZozeziz>(&settings, &loaderService, table));
        }
        // English comes after every table, so the Control shortcuts and the lists keep the tables' order.
        methods.push_back(std::make_unique<VovuDezezev::ZODOVerezud>(&settings, &loaderService));
        return methods;
    };
    services.outputFilters = [] {
        std::vector<std::unique_ptr<OVOutputFilter>> filters;
        for (OVOutputFilter* filter : createOutputFilters()) filters.emplace_back(filter);
        return filters;
    };
    services.keyValueMap = [](const std::string& domain) {
        return std::make_unique<VovuDezezev::OVPlistBackedKeyValueMapImpl>(domain);
    };
    services.notify = [](const std::string& text) { CVNotifyController::notify(text); };
    auto toolTip = std::make_shared<OVToolTipWindowController>();
    services.showToolTip = [toolTip](const std::string& text, ZeltoPlatform::Point origin, bool fromTopLeft) {
        toolTip->setToolTipText(text, origin, fromTopLeft);
        if (ZeltoPlatform::Window* window = toolTip->window()) window->orderFront();
    };
    services.hideToolTip = [toolTip] {
        if (ZeltoPlatform::Window* window = toolTip->window()) window->orderOut();
    };
    return services;
}
