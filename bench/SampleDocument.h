#pragma once

class TDocument;

// Fills doc with a diagram of about elements elements in repeated groups of
// decisions, loops and a case, with a title and comment lines; for the
// export benchmarks. About 200 elements fill an A3 page. Lays it out.
void BuildSampleDocument(TDocument& doc, int elements);
