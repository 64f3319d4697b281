#include "DiagramFixture.h"

#include "export/TypstWriter.h"

#include <gtest/gtest.h>

namespace {

using namespace fixture;

TEST(TypstExport, EveryKindInNassisPseudoCode)
{
    TDocument doc;
    doc.Title = "Größter Teiler";
    doc.Comment = QStringList{"nach Euklid"};
    Build(doc, Of(Make(ElementKind::Block, {"a <- 12", "b <- 18"}),
                  With(Make(ElementKind::While, {"a <> b"}),
                       Of(With(Make(ElementKind::If, {"a > b"}), Of(Make(ElementKind::Block, {"a <- a - b"})),
                               Of(Make(ElementKind::Block))))),
                  With(Make(ElementKind::Repeat, {"fertig"}), Of(Make(ElementKind::Call, {"lies(x)"}))),
                  With(Make(ElementKind::Endlos), Of(Make(ElementKind::Exit, {"raus"}), Make(ElementKind::Exit))),
                  With(Case({"n"}, {"1", "1", "sonst"}, true), Of(Make(ElementKind::Block, {"eins"})), Of(Make(ElementKind::Block)),
                       Of(Make(ElementKind::Block, {"anders"})))));
    EXPECT_EQ(TypstText(doc).toStdString(), "// Größter Teiler\n"
                                            "// nach Euklid\n"
                                            "#import \"@preview/nassi:0.1.4\"\n"
                                            "#show: nassi.shneiderman()\n"
                                            "\n"
                                            "```nassi\n"
                                            "a <- 12\n"
                                            "b <- 18\n"
                                            "while a <> b\n"
                                            "  if a > b\n"
                                            "    a <- a - b\n"
                                            "  else\n"
                                            "  endif\n"
                                            "endwhile\n"
                                            "while bis fertig\n"
                                            "  |lies(x)|\n"
                                            "endwhile\n"
                                            "while endlos\n"
                                            "  raus\n"
                                            "  Aussprung\n"
                                            "endwhile\n"
                                            "switch n\n"
                                            "  case 1\n"
                                            "    eins\n"
                                            "  case 1\u200B\n" // nassi keys the branches by their labels
                                            "  default\n"
                                            "    anders\n"
                                            "endswitch\n"
                                            "```\n");
}

// Texts that nassi's reader would take for its own words, or that would end
// the raw block, stay plain statements.
TEST(TypstExport, TextsNeverReadAsKeywordsOrTheBlocksEnd)
{
    TDocument doc;
    Build(doc, Of(Make(ElementKind::Block, {"  if x", "endif", "|nicht aufrufen|", "a <- b <- c", "```code```"}),
                  With(Make(ElementKind::If), Of(Make(ElementKind::Block, {"else"})), Of(Make(ElementKind::Block)))));
    const std::string zw = "\u200B";
    EXPECT_EQ(TypstText(doc).toStdString(), "#import \"@preview/nassi:0.1.4\"\n"
                                            "#show: nassi.shneiderman()\n"
                                            "\n"
                                            "````nassi\n" +
                                                zw + "if x\n" + zw + "endif\n" + zw + "|nicht aufrufen|\n" + "a <- b <" + zw +
                                                "- c\n"
                                                "```code```\n"
                                                "if " +
                                                zw + "\n  " + zw + "else\nelse\nendif\n````\n");
}

} // namespace
