# The layer libraries below the editor, for programs that may use any of them.
function(florivant_all_libs out)
  set(${out} corvenna_core florivant_export_widgets florivant_export florivant_model florivant_draw
      florivant_services florivant_platform PARENT_SCOPE)
endfunction()
