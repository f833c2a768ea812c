// Order entry, work orders, job numbers, categories, job data: their menu items and gate areas.
#include "app/composition.h"
#include "app/wiring.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_data.h"
#include "orders/frm_job_num.h"
#include "orders/oe_input.h"
#include "setup/gate/stock_caption.h"

namespace {

// The gate shows the job data browser, then puts the shown job's stock line into it.
void openJobData(const QWidget* /*over*/) {
    frmJobData* window = ui::showWindow<frmJobData>();
    const StockCaption caption =
        stockCaption(programState().DatabasePath, window->lblStock->text());
    if (caption.error.isError())
        MessageBox::show(window, QStringLiteral("The stock item could not be read:\r\n\r\n") +
                                     plainWords(caption.error));
    else if (caption.text)
        window->Text1->setText(*caption.text);
}

}  // namespace

namespace app {

OrderEntrySession& orderEntrySession() {
    static OrderEntrySession session;
    return session;
}

void wireOrders(Wexbury1& /*station*/) {
    offerArea<frmCategories>(frmCode::ProductCodes);
    offerArea<frmJobNum>(frmCode::JobNumberStart);
    if (!frmCode::hasAreaOpener(frmCode::WorkOrders))
        frmCode::setAreaOpener(frmCode::WorkOrders, [](const QWidget*) {
            ui::showWindow<OEInput>(orderEntrySession());
        });
    if (!frmCode::hasAreaOpener(frmCode::EditJobs))
        frmCode::setAreaOpener(frmCode::EditJobs, openJobData);
}

}  // namespace app
