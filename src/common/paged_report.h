#pragma once
// A report printed a page at a time, for a window that lets its user work (and cancel) between
// pages: the report says how many pages it has and draws any one of them; this class keeps the
// count, the page breaks and the document's end. Whole reports print through it too.

#include <QtGlobal>
#include <functional>

class Printer;

class PagedReport {
public:
    // How the pages of a run make print jobs.
    enum class Documents {
        // A printer gets each page as a print job of its own, as the plant's reports always
        // sent them; into PDF files the run is one file.
        PageByPage,
        // The run is one print job.
        Whole,
    };
    // Draws page `page` (1 on) of `pages`.
    using DrawPage = std::function<void(Printer& printer, int page, int pages)>;
    // Told after each page but the last (page, pages); false stops the report there.
    using PageDone = std::function<bool(int page, int pages)>;

    PagedReport(Printer& printer, int pages, Documents documents, DrawPage draw);

    // Draws the next page; false once the last is done and the document ended.
    bool printNext();
    // Ends the document on the last page drawn, with no empty page after it.
    void stop();
    // Every page in one go; returns the number of pages drawn.
    int printAll(const PageDone& pageDone = {});

    bool finished() const { return ended_ || pages_ == 0; }
    int printed() const { return printed_; }
    int pages() const { return pages_; }

private:
    Printer* printer_;
    int pages_;
    Documents documents_;
    DrawPage draw_;
    int printed_ = 0;
    bool ended_ = false;
};

// The pages `rows` rows take at `perPage` a page (none without rows).
int pagesFor(qsizetype rows, int perPage);
