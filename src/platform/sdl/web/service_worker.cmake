# Writes the page's service worker (sw.js from sw.js.in) into DIR, for the page's files FILES
# (a list separated by "|", paths inside DIR; "./" is the page itself): its cache is named by a
# digest of those files, so each build that changes one of them is a cache of its own.
#   cmake -DDIR=... -DTEMPLATE=.../sw.js.in -DFILES="index.html|brivona.js" -P service_worker.cmake
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
set(quoted "\"./\"")
foreach(file IN LISTS files)
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests "${file}:${digest}\n")
  string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 page_digest "${digests}")
string(SUBSTRING ${page_digest} 0 16 BRIVONA_PAGE_DIGEST)
set(BRIVONA_PAGE_FILES ${quoted})
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
