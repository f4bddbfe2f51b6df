# The labels' fonts, found at configure time and compiled into the program:
#   - the bitmap "MS Sans Serif" look-alike from fonts-wine, for the small texts (its 13-pixel
#     strike has the classic metrics: the help line fits the window exactly);
#   - Liberation Sans from fonts-liberation2, for the large lap caption, a size no strike has.
find_file(BRIVONA_FONT_CLASSIC ms_sans_serif.ttf PATHS /usr/share/wine/fonts NO_DEFAULT_PATH)
find_file(BRIVONA_FONT_SCALABLE LiberationSans-Regular.ttf
          PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH)
if(NOT BRIVONA_FONT_CLASSIC)
  message(FATAL_ERROR "Brivona needs the font file ms_sans_serif.ttf from the package fonts-wine, and did not find it "
                      "in /usr/share/wine/fonts.\nInstall it with:  sudo apt-get install fonts-wine   "
                      "(or run tools/setup.sh)")
endif()
if(NOT BRIVONA_FONT_SCALABLE)
  message(FATAL_ERROR "Brivona needs the font file LiberationSans-Regular.ttf from the package fonts-liberation2, and "
                      "did not find it in /usr/share/fonts/truetype.\nInstall it with:  sudo apt-get install "
                      "fonts-liberation2   (or run tools/setup.sh)")
endif()
