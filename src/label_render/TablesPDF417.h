#pragma once
// The PDF417 tables of ISO/IEC 15438 that the encoder writes from.

// The three letters (not null-terminated) of codeword `mot` (0 to 928) in cluster `grappe`
// (0, 3 or 6); nullptr for any other cluster or codeword. See TablesPDF417.cpp for the letters.
const char* LettresMotPDF417(int grappe, int mot);
