# The batch of a storms file in the page: the rule book's library and its
# bindings, in the same module as the storm's, which the batch's worker
# loads as the page does.
target_sources(pluvenco_web PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enlaces_lote.cpp ${CMAKE_CURRENT_LIST_DIR}/lote_web.cpp)
target_link_libraries(pluvenco_web PRIVATE pluvenco_batch)
